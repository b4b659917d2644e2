// What the ODF texts of the books and of the summary table share: text as XML (ODF's blanks, tabs
// and line breaks; what XML cannot hold made U+FFFD), program markup as spans, XML handed to a
// package entry in chunks, meta.xml, and styles.xml with the fonts, the paragraph styles and the
// page of kDocumentStyle (documents/typesetting.h): A4 with the PDF's margins, a header with the
// program and the standard at the left and a text at the right over a rule, and the footer
// "第 N 页 共 M 页".
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "documents/odf_package.h"

namespace pile::documents {

inline constexpr const char* kOdfTextMediaType = "application/vnd.oasis.opendocument.text";

// The namespace declarations of the root elements.
extern const char* const kOdfNamespaces;

// The automatic text styles that appendMarkup() uses ("Sub", "Sup"), and "Bold".
extern const char* const kOdfTextStyles;

// Text as element content: & < > escaped; every blank of a run after its first, and a blank
// that starts the text, as <text:s/>; a tab as <text:tab/>, a line break as <text:line-break/>;
// malformed UTF-8 and characters that XML cannot hold (control characters, U+FFFE, U+FFFF)
// as U+FFFD.
void appendXmlText(std::string& out, std::string_view utf8);

// Text as an attribute's value, in double quotes.
void appendXmlAttribute(std::string& out, std::string_view utf8);

// A program text's markup (documents/rich_text.h) as content: the lowered and raised runs in
// spans of the styles "Sub" and "Sup".
void appendMarkup(std::string& out, std::string_view markup);

// A length in millimetres as ODF writes it: "12.5mm"; a size in points, "10.5pt".
std::string mm(double millimetres);
std::string pt(double points);

// fo:font-size="…" with its Asian and complex twins, for a style:text-properties element.
std::string fontSizeAttributes(double points);

// XML for the open entry of a package, handed over in chunks of some hundred kilobytes.
class OdfXml {
  public:
    explicit OdfXml(OdfPackage& package) : m_package(package) {}

    std::string& out() { return m_out; }
    OdfXml& operator<<(std::string_view xml) {
        m_out += xml;
        return *this;
    }
    // Hands the chunk over once it is large.
    void flushIfLarge() {
        if (m_out.size() >= kChunkBytes) flush();
    }
    void flush();

  private:
    static constexpr std::size_t kChunkBytes = 256 * 1024;
    OdfPackage& m_package;
    std::string m_out;
};

// The page of a document: its orientation and, for each master page "Page1", "Page2", ... in
// order, the text at the right of its header (the pile of the page, "基桩 ZH3").
struct OdfPages {
    bool landscape = false;
    std::vector<std::string> headers;
};

// The text width of the page, mm.
double odfTextWidth(bool landscape);

// Writes meta.xml: the program that made the file and the title.
void writeOdfMeta(OdfPackage& package, std::string_view title);

// Writes styles.xml for the pages.
void writeOdfStyles(OdfPackage& package, const OdfPages& pages);

// Writes the file at `path` through a TextFileWriter (books/text_file.h): `write` writes the
// package into the sink it is given, and the file is put in place once it is whole. Throws
// FileWriteError, also for a failure of the temporary file a package entry waits in; nothing
// of a failed save is left.
void saveOdf(const std::filesystem::path& path,
             const std::function<void(const OdfPackage::Sink&)>& write);

}  // namespace pile::documents
