// The shared parts of the ODF texts.
#include "documents/odf_text.h"

#include <cstdio>

#include "books/text_file.h"
#include "core/program_version.h"
#include "core/utf8.h"
#include "documents/book_document.h"
#include "documents/odf_package.h"
#include "documents/rich_text.h"
#include "documents/typesetting.h"

namespace pile::documents {

// Each XML entry written here puts these on its root element (meta.xml and styles.xml below).
// office:version 1.2 is the same version the manifest gives.
const char* const kOdfNamespaces =
    " xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\""
    " xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\""
    " xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\""
    " xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\""
    " xmlns:draw=\"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0\""
    " xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\""
    " xmlns:xlink=\"http://www.w3.org/1999/xlink\""
    " xmlns:dc=\"http://purl.org/dc/elements/1.1/\""
    " xmlns:meta=\"urn:oasis:names:tc:opendocument:xmlns:meta:1.0\""
    " xmlns:svg=\"urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0\""
    " office:version=\"1.2\"";

// The names Sub and Sup must stay as they are: appendMarkup opens spans with exactly these names.
// The text-position "sub 58%" / "super 58%" lowers or raises the run and sets it at 58% of the
// surrounding font height.
const char* const kOdfTextStyles =
    "<style:style style:name=\"Sub\" style:family=\"text\">"
    "<style:text-properties style:text-position=\"sub 58%\"/></style:style>"
    "<style:style style:name=\"Sup\" style:family=\"text\">"
    "<style:text-properties style:text-position=\"super 58%\"/></style:style>"
    "<style:style style:name=\"Bold\" style:family=\"text\">"
    "<style:text-properties fo:font-weight=\"bold\" style:font-weight-asian=\"bold\" "
    "style:font-weight-complex=\"bold\"/></style:style>";

namespace {

// Written in place of a byte or sequence that XML cannot carry, so the entry stays well-formed.
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// `content` picks element text over attribute value. In text, a run of spaces becomes one literal
// space followed by <text:s/> for the rest, because ODF readers collapse plain blanks. Example: "a
// b" gives "a <text:s text:c=\"2\"/>b", and "a  " gives "a <text:s/>".
void appendEscaped(std::string& out, std::string_view s, bool content) {
    std::size_t blanks = 0;  // blanks to write as <text:s/>
    const auto writeBlanks = [&] {
        if (blanks == 1) out += "<text:s/>";
        if (blanks > 1) out += "<text:s text:c=\"" + std::to_string(blanks) + "\"/>";
        blanks = 0;
    };
    // Starting true makes even the first space of the string counted, so " x" gives "<text:s/>x",
    // since ODF drops a plain leading blank.
    bool afterBlank = true;  // a blank at the start counts as one after a blank
    for (std::size_t i = 0; i < s.size(); ++i) {
        const unsigned char c = (unsigned char)s[i];
        if (content && c == ' ') {
            if (afterBlank)
                ++blanks;
            else
                out += ' ';
            afterBlank = true;
            continue;
        }
        // Any non-space ends the run, and its counted blanks are written before the character so
        // the order holds.
        writeBlanks();
        afterBlank = false;
        if (c >= 0x80) {
            // A length of 0 is taken as a byte that starts no valid sequence. Only that byte is
            // replaced, and the scan resumes at the next one.
            const std::size_t n = utf8SequenceLength(s, i);
            // U+FFFE and U+FFFF are no characters of XML.
            const bool nonCharacter =
                n == 3 && c == 0xEF && (unsigned char)s[i + 1] == 0xBF &&
                ((unsigned char)s[i + 2] == 0xBE || (unsigned char)s[i + 2] == 0xBF);
            if (n == 0 || nonCharacter) {
                out += kReplacement;
                // Together with the loop's ++i, this skips all three bytes of EF BF BE / EF BF BF.
                if (nonCharacter) i += 2;
            } else {
                out.append(s.data() + i, n);
                // Copies the whole sequence unchanged and moves past its continuation bytes.
                i += n - 1;
            }
            continue;
        }
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            // '>' is escaped too, so a "]]>" in the text cannot end up in the XML.
            case '>':
                out += "&gt;";
                break;
            case '"':
                // A quote is plain in element text but must be a reference inside a double-quoted
                // attribute.
                out += content ? "\"" : "&quot;";
                break;
            case '\t':
                // In attributes, tab, line feed and carriage return go as character references,
                // because a literal one would be turned into a space when the attribute is read.
                out += content ? "<text:tab/>" : "&#9;";
                break;
            case '\n':
                out += content ? "<text:line-break/>" : "&#10;";
                break;
            case '\r':
                // In text a '\r' is dropped, so "\r\n" yields a single line break.
                if (!content) out += "&#13;";
                break;
            default:
                // Other control characters below 0x20 are not allowed in XML 1.0 and are replaced.
                if (c < 0x20)
                    out += kReplacement;
                else
                    out += char(c);
        }
    }
    // Writes the spaces that ended the string.
    writeBlanks();
}

// Two decimals, then trailing zeros and a bare point removed. For example, 12.50 gives "12.5",
// 2.00 gives "2", and 0.35 stays "0.35". Values with more places are rounded by printf.
std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    std::string s = text;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s;
}

// Bold for Latin letters and digits; the Chinese characters of a heading keep their weight, as
// in the PDF, whose Chinese face has no bold.
constexpr const char* kBold = "fo:font-weight=\"bold\" style:font-weight-complex=\"bold\"";

// A heading's paragraph style: bold, kept with what follows.
std::string headingStyle(int level, double size, const char* align, double top, double bottom) {
    // "_20_" is how ODF style names encode a space, so "Heading_20_2" is shown as "Heading 2". The
    // level also sets the default outline level, so level 2 is an outline-2 heading aligned at the
    // start, with 2.2 mm above and 0.8 mm below.
    const std::string n = std::to_string(level);
    return "<style:style style:name=\"Heading_20_" + n + "\" style:display-name=\"Heading " + n +
           "\" style:family=\"paragraph\" style:parent-style-name=\"Standard\" "
           "style:next-style-name=\"Standard\" style:default-outline-level=\"" +
           n + "\" style:class=\"text\"><style:paragraph-properties fo:margin-top=\"" + mm(top) +
           "\" fo:margin-bottom=\"" + mm(bottom) + "\" fo:text-align=\"" + align +
           "\" fo:keep-with-next=\"always\"/><style:text-properties " + fontSizeAttributes(size) +
           " " + kBold + "/></style:style>";
}

}  // namespace

// The element-text form: spaces, tabs and line feeds become ODF elements.
void appendXmlText(std::string& out, std::string_view utf8) { appendEscaped(out, utf8, true); }

// The attribute-value form: quotes and control characters become references.
void appendXmlAttribute(std::string& out, std::string_view utf8) {
    appendEscaped(out, utf8, false);
}

void appendMarkup(std::string& out, std::string_view markup) {
    // markupRuns splits the markup into plain, subscript and superscript runs. Each run's text is
    // escaped, and only the raised or lowered runs are wrapped in a span.
    for (const MarkupRun& run : markupRuns(markup)) {
        if (run.script == Script::Normal) {
            appendXmlText(out, run.text);
            continue;
        }
        out += run.script == Script::Sub ? "<text:span text:style-name=\"Sub\">"
                                         : "<text:span text:style-name=\"Sup\">";
        appendXmlText(out, run.text);
        out += "</text:span>";
    }
}

// For example, 137.6 gives "137.6mm".
std::string mm(double millimetres) { return number(millimetres) + "mm"; }

std::string pt(double points) { return number(points) + "pt"; }

// The same size is given for Latin, Asian and complex script. Otherwise Chinese text would keep
// the default style's size. For example, 10.5 gives "10.5pt" three times.
std::string fontSizeAttributes(double points) {
    const std::string size = pt(points);
    return "fo:font-size=\"" + size + "\" style:font-size-asian=\"" + size +
           "\" style:font-size-complex=\"" + size + "\"";
}

// Writes into whichever entry is open. It must run before closeEntry, because OdfPackage::write
// throws logic_error when no entry is open.
void OdfXml::flush() {
    if (m_out.empty()) return;
    m_package.write(m_out);
    m_out.clear();
}

// Paper width minus the side margins. In landscape the paper's height runs across the page.
double odfTextWidth(bool landscape) {
    const DocumentStyle& style = kDocumentStyle;
    return (landscape ? style.paperHeight : style.paperWidth) - style.marginLeft -
           style.marginRight;
}

// meta.xml carries only the generator (program name and version) and the title, both escaped as
// element text.
void writeOdfMeta(OdfPackage& package, std::string_view title) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document-meta";
    xml += kOdfNamespaces;
    xml += "><office:meta><meta:generator>";
    appendXmlText(xml, std::string(kProgramName) + " (rockpile " + ProgramVersionText() + ")");
    xml += "</meta:generator><dc:title>";
    appendXmlText(xml, title);
    xml += "</dc:title></office:meta></office:document-meta>\n";
    package.openEntry("meta.xml", "text/xml", true);
    package.write(xml);
    package.closeEntry();
}

// Opens styles.xml itself, which also closes any entry still open. It then writes the fonts, the
// named styles, the page layout and the master pages in that order, streaming through OdfXml.
void writeOdfStyles(OdfPackage& package, const OdfPages& pages) {
    const DocumentStyle& style = kDocumentStyle;
    const double textWidth = odfTextWidth(pages.landscape);
    package.openEntry("styles.xml", "text/xml", true);
    OdfXml xml(package);
    xml << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document-styles" << kOdfNamespaces
        << ">";
    // Latin letters, digits and Greek in a serif face that has them all; Chinese characters in
    // the book views' font.
    xml << "<office:font-face-decls><style:font-face style:name=\"DejaVu Serif\" "
           "svg:font-family=\"&apos;DejaVu Serif&apos;\" style:font-family-generic=\"roman\" "
           "style:font-pitch=\"variable\"/><style:font-face style:name=\"Book CJK\" "
           "svg:font-family=\"";
    // The family name is put in single quotes because it may contain spaces. Escaping it keeps any
    // '"' or '&' in it from breaking the attribute.
    appendXmlAttribute(xml.out(), "'" + bookFontFamily().toStdString() + "'");
    xml << "\" style:font-family-generic=\"system\" style:font-pitch=\"variable\"/>"
           "</office:font-face-decls>";

    // Every paragraph inherits these fonts, the body size, the Chinese and English languages, and
    // hyphenation off.
    xml << "<office:styles><style:default-style style:family=\"paragraph\">"
           "<style:paragraph-properties style:writing-mode=\"lr-tb\" style:line-break=\"strict\"/>"
           "<style:text-properties style:font-name=\"DejaVu Serif\" "
           "style:font-name-asian=\"Book CJK\" style:font-name-complex=\"DejaVu Serif\" "
        << fontSizeAttributes(style.bodyPoints)
        << " fo:language=\"en\" fo:country=\"US\" style:language-asian=\"zh\" "
           "style:country-asian=\"CN\" fo:hyphenate=\"false\"/></style:default-style>";
    // The thin 0.1 mm margins above and below keep body paragraphs close together.
    xml << "<style:style style:name=\"Standard\" style:family=\"paragraph\" style:class=\"text\">"
           "<style:paragraph-properties fo:margin-top=\"0.1mm\" fo:margin-bottom=\"0.1mm\"/>"
           "</style:style>";
    // The three levels match the title, sections and subsections; only the title is centred.
    xml << headingStyle(1, style.titlePoints, "center", 2, 0.35);
    xml << headingStyle(2, style.sectionPoints, "start", 2.2, 0.8);
    xml << headingStyle(3, style.subsectionPoints, "start", 0.4, 0.17);
    xml << "<style:style style:name=\"Table_20_Contents\" style:display-name=\"Table Contents\" "
           "style:family=\"paragraph\" style:parent-style-name=\"Standard\" style:class=\"extra\">"
           "<style:paragraph-properties fo:margin-top=\"0mm\" fo:margin-bottom=\"0mm\"/>"
           "</style:style>";
    // The header: its text over a rule, the right part at a tab stop at the right margin.
    xml << "<style:style style:name=\"Header\" style:family=\"paragraph\" "
           "style:parent-style-name=\"Standard\" style:class=\"extra\">"
           "<style:paragraph-properties fo:margin-top=\"0mm\" fo:margin-bottom=\"0mm\" "
           "fo:padding-top=\"0.6mm\" fo:padding-bottom=\"0.6mm\" fo:padding-left=\"0mm\" "
           "fo:padding-right=\"0mm\" fo:border-bottom=\"0.5pt solid #000000\" "
           "fo:border-top=\"none\" fo:border-left=\"none\" fo:border-right=\"none\">"
           "<style:tab-stops><style:tab-stop style:position=\""
        << mm(textWidth)
        << "\" style:type=\"right\"/></style:tab-stops></style:paragraph-properties>"
           "<style:text-properties "
        << fontSizeAttributes(style.headerPoints) << "/></style:style>";
    // The footer line is centred below the body, using the header's font size.
    xml << "<style:style style:name=\"Footer\" style:family=\"paragraph\" "
           "style:parent-style-name=\"Standard\" style:class=\"extra\">"
           "<style:paragraph-properties fo:margin-top=\"0mm\" fo:margin-bottom=\"0mm\" "
           "fo:padding-top=\"0.8mm\" fo:text-align=\"center\"/><style:text-properties "
        << fontSizeAttributes(style.headerPoints) << "/></style:style>";
    // Headings unnumbered: the books number them in their text.
    xml << "<text:outline-style style:name=\"Outline\">";
    // All ten ODF outline levels get an empty number format, so no level gains automatic
    // numbering.
    for (int level = 1; level <= 10; ++level)
        xml << "<text:outline-level-style text:level=\"" << std::to_string(level)
            << "\" style:num-format=\"\"/>";
    xml << "</text:outline-style></office:styles>";

    // The page: the margins of the PDF, the header's line and rule inside the top margin above
    // the body, the footer's line inside the bottom margin below it.
    const double paperWidth = pages.landscape ? style.paperHeight : style.paperWidth;
    // Landscape swaps the paper's sides; the margins stay as they are.
    const double paperHeight = pages.landscape ? style.paperWidth : style.paperHeight;
    // The header's height plus its bottom margin always add up to style.bodyTop. If bodyTop were
    // 25 and headerHeight 8, the header would be at least 8.5 mm high with 16.5 mm below it.
    const double headerHeight = style.headerHeight + 0.5;
    xml << "<office:automatic-styles><style:page-layout style:name=\"Page\">"
           "<style:page-layout-properties fo:page-width=\""
        << mm(paperWidth) << "\" fo:page-height=\"" << mm(paperHeight)
        << "\" style:print-orientation=\"" << (pages.landscape ? "landscape" : "portrait")
        << "\" fo:margin-top=\"" << mm(style.marginTop) << "\" fo:margin-bottom=\""
        << mm(style.marginBottom) << "\" fo:margin-left=\"" << mm(style.marginLeft)
        << "\" fo:margin-right=\"" << mm(style.marginRight)
        << "\" style:writing-mode=\"lr-tb\"/><style:header-style>"
           "<style:header-footer-properties fo:min-height=\""
        << mm(headerHeight) << "\" fo:margin-bottom=\"" << mm(style.bodyTop - headerHeight)
        << "\" fo:margin-left=\"0mm\" fo:margin-right=\"0mm\" style:dynamic-spacing=\"false\"/>"
           "</style:header-style><style:footer-style><style:header-footer-properties "
           "fo:min-height=\""
        << mm(style.footerHeight)
        << "\" fo:margin-top=\"0mm\" fo:margin-left=\"0mm\" fo:margin-right=\"0mm\" "
           "style:dynamic-spacing=\"false\"/></style:footer-style></style:page-layout>"
           "</office:automatic-styles>";

    // Escaped once and reused by every master page.
    std::string left;
    appendXmlText(left, style.headerText);
    // The left text, then a tab to the right-aligned stop at the text width, then the book's own
    // right text. The footer counts pages with the current-page and page-count fields.
    // flushIfLarge keeps the buffer small when a batch has many books.
    const auto master = [&](const std::string& name, const std::string& right) {
        xml << "<style:master-page style:name=\"" << name
            << "\" style:page-layout-name=\"Page\"><style:header><text:p "
               "text:style-name=\"Header\">"
            << left << "<text:tab/>";
        appendXmlText(xml.out(), right);
        xml << "</text:p></style:header><style:footer><text:p text:style-name=\"Footer\">第 "
               "<text:page-number text:select-page=\"current\">1</text:page-number> 页 共 "
               "<text:page-count>1</text:page-count> 页</text:p></style:footer>"
               "</style:master-page>";
        xml.flushIfLarge();
    };
    xml << "<office:master-styles>";
    // "Standard" takes the first header, or an empty right part when there are no headers.
    // Page1…PageN follow, one per header, numbered from 1.
    master("Standard", pages.headers.empty() ? std::string() : pages.headers.front());
    for (std::size_t i = 0; i < pages.headers.size(); ++i)
        master("Page" + std::to_string(i + 1), pages.headers[i]);
    xml << "</office:master-styles></office:document-styles>\n";
    // The tail must reach the entry before it is closed.
    xml.flush();
    package.closeEntry();
}

// Each byte the package gives is written to the file. A temporary-file failure becomes a
// FileWriteError naming the folder; other exceptions pass through unchanged.
void saveOdf(const std::filesystem::path& path,
             const std::function<void(const OdfPackage::Sink&)>& write) {
    TextFileWriter file(path);
    try {
        write([&file](std::string_view bytes) { file.writeBytes(bytes); });
    } catch (const OdfTemporaryFileError& e) {
        throw FileWriteError(path, "临时文件夹 " + e.folder() + ": " + saveFailureReason(e.code()));
    }
    // Runs only when `write` returned without throwing.
    file.commit();
}

}  // namespace pile::documents
