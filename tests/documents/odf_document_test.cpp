// The ODF texts read back as a word processor reads them: the zip (mimetype first and stored,
// every entry in the manifest), well-formed XML whatever the books' texts hold, the PDF's A4
// page with its header and footer, the books' content in order with a master page a book, and
// a save that fails leaving the earlier file whole.
#include <gtest/gtest.h>

#include <unistd.h>
#include <QXmlStreamReader>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "books/book_model.h"
#include "books/text_file.h"
#include "cli/headless_window.h"
#include "cli/json_input.h"
#include "documents/book_document.h"
#include "documents/book_odf.h"
#include "documents/odf_package.h"
#include "documents/summary_document.h"
#include "documents/summary_odf.h"

namespace pile {
namespace {

namespace fs = std::filesystem;

std::string run(const std::string& command) {
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return output;
    char buffer[4096];
    size_t n = 0;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
    pclose(pipe);
    return output;
}

std::string bytesOf(const QByteArray& bytes) {
    return std::string(bytes.constData(), size_t(bytes.size()));
}

// The entries of an ODF file, read back with unzip.
class Package {
  public:
    Package(const fs::path& dir, const std::string& bytes) : m_file(dir / "package.odt") {
        std::ofstream(m_file, std::ios::binary) << bytes;
    }
    std::vector<std::string> names() const {
        std::istringstream list(run(std::string(PILE_UNZIP) + " -Z1 '" + m_file.string() + "'"));
        std::vector<std::string> names;
        for (std::string name; std::getline(list, name);) names.push_back(name);
        return names;
    }
    std::string entry(const std::string& name) const {
        return run(std::string(PILE_UNZIP) + " -p '" + m_file.string() + "' '" + name + "'");
    }
    // unzip's test of every entry's checksum.
    bool intact() const {
        return run(std::string(PILE_UNZIP) + " -tq '" + m_file.string() + "'").find("No errors") !=
               std::string::npos;
    }

  private:
    fs::path m_file;
};

// Whether `xml` is well-formed, with the parser's complaint when it is not.
::testing::AssertionResult wellFormed(const std::string& xml) {
    QXmlStreamReader reader(QByteArray(xml.data(), qsizetype(xml.size())));
    while (!reader.atEnd()) reader.readNext();
    if (!reader.hasError()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << reader.errorString().toStdString() << " at line " << reader.lineNumber()
           << ", column " << reader.columnNumber();
}

// The text of each element named `name` ("text:h", "text:p"), in document order, as a reader
// shows it: <text:s/> blanks, <text:tab/> a tab, <text:line-break/> a line break.
std::vector<std::string> texts(const std::string& xml, const QString& name) {
    QXmlStreamReader reader(QByteArray(xml.data(), qsizetype(xml.size())));
    std::vector<std::string> found;
    int depth = 0;  // within an element of that name
    QString text;
    while (!reader.atEnd()) {
        const auto token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            if (reader.qualifiedName() == name && depth++ == 0) text.clear();
            if (depth == 0) continue;
            if (reader.qualifiedName() == u"text:s") {
                const QString c = reader.attributes().value(QStringLiteral("text:c")).toString();
                text += QString(c.isEmpty() ? 1 : c.toInt(), u' ');
            } else if (reader.qualifiedName() == u"text:tab") {
                text += u'\t';
            } else if (reader.qualifiedName() == u"text:line-break") {
                text += u'\n';
            }
        } else if (token == QXmlStreamReader::Characters && depth > 0) {
            text += reader.text();
        } else if (token == QXmlStreamReader::EndElement && reader.qualifiedName() == name &&
                   --depth == 0) {
            found.push_back(text.toStdString());
        }
    }
    return found;
}

// Whether the strings stand in `text` in their order.
::testing::AssertionResult inOrder(const std::vector<std::string>& parts, const std::string& text) {
    size_t at = 0;
    for (const std::string& part : parts) {
        const size_t found = text.find(part, at);
        if (found == std::string::npos)
            return ::testing::AssertionFailure() << "\"" << part << "\" missing or out of order";
        at = found + part.size();
    }
    return ::testing::AssertionSuccess();
}

size_t count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

std::vector<BookModel> formulaTwoBooks(int piles) {
    cli::HeadlessWindow window(2, "2026-12-10 12:00:00");
    for (int i = 0; i < piles; ++i) {
        const auto parsed = cli::parsePileLine(
            R"({"d":"2000","frk":"41.1","negativeFriction":true,"sideResistance":true,
                "drag":{"p":"20.9","Eg":"258.876","Ep":"255.98","layers":[["257.03","19.0","","105"],["252.52","17.0","0.2","14"]]},
                "side":{"layers":[["1.6","78"],["0.8","104"]]}})");
        const auto& line = std::get<cli::PileLine>(parsed);
        window.enterPile(line.texts);
        window.enterSoil(line.soil);
        EXPECT_FALSE(window.compute().rejection);
    }
    return window.books().models();
}

class OdfDocuments : public ::testing::Test {
  protected:
    void SetUp() override {
        if (std::string(PILE_UNZIP).find("NOTFOUND") != std::string::npos)
            GTEST_SKIP() << "unzip is not installed";
        documents::ensureGuiApplication();
        const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        m_dir = fs::temp_directory_path() / ("pile_odf_" + std::to_string(getpid()) + "_" + test);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    fs::path m_dir;
};

// The package as ODF readers want it, and the page of the PDF: A4 portrait with its margins,
// the header with the program, the standard and the pile over a rule, and the footer.
TEST_F(OdfDocuments, BooksHaveThePdfsPageHeaderAndFooterInAWellFormedPackage) {
    const std::string bytes = bytesOf(documents::bookOdt(formulaTwoBooks(2)));
    // The media type stored first, uncompressed and without extra fields.
    const std::string mediaType = "application/vnd.oasis.opendocument.text";
    ASSERT_GT(bytes.size(), 38 + mediaType.size());
    EXPECT_EQ(bytes.substr(0, 4), std::string("PK\3\4"));
    EXPECT_EQ(bytes.substr(8, 2), std::string(2, '\0')) << "mimetype compressed";
    EXPECT_EQ(bytes.substr(28, 2), std::string(2, '\0')) << "mimetype has extra fields";
    EXPECT_EQ(bytes.substr(30, 8 + mediaType.size()), "mimetype" + mediaType);

    const Package package(m_dir, bytes);
    ASSERT_TRUE(package.intact());
    const std::vector<std::string> names = package.names();
    EXPECT_EQ(names, (std::vector<std::string>{"mimetype", "content.xml", "Pictures/1.png",
                                               "Pictures/2.png", "styles.xml", "meta.xml",
                                               "META-INF/manifest.xml"}));
    const std::string manifest = package.entry("META-INF/manifest.xml");
    for (const std::string& name : names) {
        EXPECT_TRUE(wellFormed(package.entry(name)) || name.find(".xml") == std::string::npos)
            << name;
        if (name != "mimetype" && name != "META-INF/manifest.xml") {
            EXPECT_NE(manifest.find("manifest:full-path=\"" + name + "\""), std::string::npos)
                << name;
        }
    }
    EXPECT_EQ(package.entry("Pictures/1.png").substr(1, 3), "PNG");

    const std::string styles = package.entry("styles.xml");
    EXPECT_TRUE(inOrder(
        {"fo:page-width=\"210mm\"", "fo:page-height=\"297mm\"",
         "style:print-orientation=\"portrait\"", "fo:margin-top=\"22mm\"",
         "fo:margin-bottom=\"20mm\"", "fo:margin-left=\"20mm\"", "fo:margin-right=\"18mm\""},
        styles));
    EXPECT_NE(styles.find("<style:header-style>"), std::string::npos);
    EXPECT_NE(styles.find("fo:border-bottom=\"0.5pt solid #000000\""), std::string::npos);
    // One master page a book, its header naming the book's pile.
    const std::vector<std::string> headers = texts(styles, QStringLiteral("style:header"));
    const std::vector<std::string> footers = texts(styles, QStringLiteral("style:footer"));
    ASSERT_EQ(headers.size(), 3u);  // the default page's, and one a book
    EXPECT_EQ(headers[1], "嵌岩桩承载力计算    依据 DBJ 50-200-2014\t基桩 ZH1");
    EXPECT_EQ(headers[2], "嵌岩桩承载力计算    依据 DBJ 50-200-2014\t基桩 ZH2");
    EXPECT_TRUE(inOrder(
        {"style:master-page style:name=\"Page1\"", "style:master-page style:name=\"Page2\""},
        styles));
    ASSERT_EQ(footers.size(), 3u);
    EXPECT_TRUE(inOrder({"第 ", "<text:page-number text:select-page=\"current\">", " 页 共 ",
                         "<text:page-count>", " 页"},
                        styles));

    const std::string meta = package.entry("meta.xml");
    EXPECT_NE(meta.find("<dc:title>嵌岩桩计算书 ZH1-ZH2</dc:title>"), std::string::npos);
}

// Two books in order: each title starts a page of its book's master page; headings at their
// outline levels; the value lines, formulas and soil tables as tables, the captions a heading
// row; powers and indices raised and lowered; each figure an image of the package; the time line
// once, after the last book.
TEST_F(OdfDocuments, TwoBooksStandInOrderWithTheirPagesHeadingsTablesAndFigures) {
    const std::vector<BookModel> books = formulaTwoBooks(2);
    const Package package(m_dir, bytesOf(documents::bookOdt(books)));
    const std::string content = package.entry("content.xml");
    ASSERT_TRUE(wellFormed(content));

    EXPECT_TRUE(inOrder({"style:name=\"Book1\"", "style:master-page-name=\"Page1\"",
                         "style:name=\"Book2\"", "style:master-page-name=\"Page2\""},
                        content));
    const std::vector<std::string> headings = texts(content, QStringLiteral("text:h"));
    ASSERT_GT(headings.size(), 20u);
    EXPECT_EQ(headings[0], "嵌岩桩计算书");
    EXPECT_EQ(headings[1], "1. 基桩编号: ZH1");
    EXPECT_EQ(headings[2], "2. 输入数据");
    EXPECT_EQ(headings[3], "2.1 基桩参数");
    EXPECT_TRUE(
        inOrder({"<text:h text:style-name=\"Book1\" text:outline-level=\"1\">嵌岩桩计算书",
                 ">1. 基桩编号: ZH1</text:h>",
                 "<text:h text:style-name=\"Heading_20_2\" text:outline-level=\"2\">2. 输入数据",
                 "<text:h text:style-name=\"Heading_20_3\" text:outline-level=\"3\">2.1 基桩参数",
                 "Pictures/1.png",
                 "<text:h text:style-name=\"Book2\" text:outline-level=\"1\">嵌岩桩计算书",
                 ">1. 基桩编号: ZH2</text:h>", "Pictures/2.png", "计算时间：2026-12-10 12:00:00",
                 "</office:text>"},
                content));
    EXPECT_EQ(count(content, "计算时间："), 1u);
    EXPECT_EQ(count(content, "<draw:image "), 2u);

    // Each book's blocks: the text book's values and cells in its order.
    for (const BookModel& book : books) {
        std::vector<std::string> cells;
        for (const BookBlock& block : book.blocks) {
            if (const auto* value = std::get_if<BookValue>(&block)) cells.push_back(value->value);
            if (const auto* table = std::get_if<BookTable>(&block))
                for (const auto& row : table->rows)
                    for (const std::string& cell : row)
                        // (a run of blanks is written as ODF's <text:s/>)
                        if (!cell.empty() && cell.find("  ") == std::string::npos)
                            cells.push_back(">" + cell + "<");
        }
        EXPECT_TRUE(inOrder(cells, content));
    }
    // The area's unit m², the soil's weight kN/m³, q_si^n: raised and lowered, not as typed.
    EXPECT_NE(content.find(">m<text:span text:style-name=\"Sup\">2</text:span>"),
              std::string::npos);
    EXPECT_NE(content.find("(kN/m<text:span text:style-name=\"Sup\">3</text:span>)"),
              std::string::npos);
    EXPECT_NE(content.find("q<text:span text:style-name=\"Sub\">si</text:span><text:span "
                           "text:style-name=\"Sup\">n</text:span>"),
              std::string::npos);
    EXPECT_EQ(content.find("m^2"), std::string::npos);
    // The soil tables' captions a heading row, repeated on each page the table takes.
    EXPECT_GT(count(content, "<table:table-header-rows>"), 10u);
    EXPECT_EQ(count(content, "<table:table "), count(content, "</table:table>"));
}

// Texts of any bytes (a field typed with markup characters, control characters, bytes that are
// no UTF-8, runs of blanks) leave the XML well-formed and come back as they were, the bytes that
// are no characters as U+FFFD.
TEST_F(OdfDocuments, HostileTextsLeaveTheXmlWellFormed) {
    const std::string hostile = "a<b>&c\"d'e  f\tg\x01h\xff\xfei\xef\xbf\xbej </text:p>]]>";
    BookModel book;
    book.blocks.push_back(BookTitle{"嵌岩桩计算书", "1", "基桩编号", "ZH<&\">"});
    book.blocks.push_back(BookHeading{1, "2", "输入 & <数据>", {}});
    book.blocks.push_back(BookValue{{}, {"标签<&>\""}, hostile, "m^2", 0, 0});
    book.blocks.push_back(BookNote{{"  注 <&> ", "\"续\""}, 0, 0});
    book.blocks.push_back(BookFormula{"Q_{<&>}=\"x\".y", "5<&>", 0, 0, "n&", "i<", 0, 0});
    BookTable table;
    table.columns.push_back({"土<&>", "层\"", 0, 2, CellAlign::Right, 1});
    table.columns.push_back({"名称", "q_{s&}", 0, 8, CellAlign::Left, 1});
    table.rows.push_back({hostile, "<&>"});
    table.rows.push_back({"1"});  // a row short of cells
    book.blocks.push_back(table);
    BookSoilFigure figure;
    figure.rockText = hostile;
    figure.diameter = 1;
    figure.socket = 1;
    book.blocks.push_back(figure);
    book.blocks.push_back(BookClosing{hostile});

    const Package package(m_dir, bytesOf(documents::bookOdt({book})));
    ASSERT_TRUE(package.intact());
    for (const char* name : {"content.xml", "styles.xml", "meta.xml", "META-INF/manifest.xml"})
        EXPECT_TRUE(wellFormed(package.entry(name))) << name;
    const std::string content = package.entry("content.xml");
    const std::string expected = "a<b>&c\"d'e  f\tg\uFFFDh\uFFFD\uFFFDi\uFFFDj </text:p>]]>";
    const std::vector<std::string> paragraphs = texts(content, QStringLiteral("text:p"));
    EXPECT_NE(std::find(paragraphs.begin(), paragraphs.end(), expected), paragraphs.end());
    EXPECT_NE(std::find(paragraphs.begin(), paragraphs.end(), "计算时间：" + expected),
              paragraphs.end());
    EXPECT_NE(std::find(paragraphs.begin(), paragraphs.end(), "注 <&> \"续\""), paragraphs.end());
    const std::vector<std::string> headings = texts(content, QStringLiteral("text:h"));
    ASSERT_EQ(headings.size(), 3u);
    EXPECT_EQ(headings[1], "1. 基桩编号: ZH<&\">");
    EXPECT_EQ(headings[2], "2. 输入 & <数据>");
    EXPECT_EQ(texts(package.entry("styles.xml"), QStringLiteral("style:header")).back(),
              "嵌岩桩承载力计算    依据 DBJ 50-200-2014\t基桩 ZH<&\">");
}

// The summary table: A4 landscape, "汇总表" in the header, one table whose heading row each page
// repeats and whose rows stay whole, every row's cells in order.
TEST_F(OdfDocuments, SummaryTableIsALandscapeTableWithARepeatedHeadingRow) {
    documents::SummaryTableSource source;
    source.captions1 = {QStringLiteral("基桩"), QStringLiteral("桩身面积")};
    source.captions2 = {QStringLiteral("编号"), QStringLiteral("Ap(m²)")};
    source.rows = 60;
    source.forEachRow =
        [&source](const std::function<void(const std::vector<std::string>&)>& visit) {
            for (size_t r = 1; r <= source.rows; ++r) visit({"ZH" + std::to_string(r), "<&>"});
        };
    source.timeText = "2026-12-10 12:00:00";
    const Package package(m_dir, bytesOf(documents::summaryTableOdt(source)));
    ASSERT_TRUE(package.intact());
    const std::string content = package.entry("content.xml");
    const std::string styles = package.entry("styles.xml");
    ASSERT_TRUE(wellFormed(content));
    ASSERT_TRUE(wellFormed(styles));
    EXPECT_TRUE(inOrder({"fo:page-width=\"297mm\"", "fo:page-height=\"210mm\"",
                         "style:print-orientation=\"landscape\""},
                        styles));
    EXPECT_EQ(texts(styles, QStringLiteral("style:header")).back(),
              "嵌岩桩承载力计算    依据 DBJ 50-200-2014\t汇总表");
    EXPECT_EQ(count(content, "<table:table "), 1u);
    EXPECT_TRUE(inOrder({"<table:table-header-rows>", "基桩<text:line-break/>编号", "Ap(m²)",
                         "</table:table-header-rows>"},
                        content));
    EXPECT_NE(content.find("fo:keep-together=\"always\""), std::string::npos);
    std::vector<std::string> rows;
    for (size_t r = 1; r <= source.rows; ++r) rows.push_back(">ZH" + std::to_string(r) + "<");
    rows.push_back("注: 采用");
    rows.push_back("计算时间：2026-12-10 12:00:00");
    EXPECT_TRUE(inOrder(rows, content));
}

// The package's bytes do not depend on how much of an entry waits in memory: an entry that
// goes to the temporary file comes back whole. A sink that fails stops the package with its
// failure.
TEST_F(OdfDocuments, EntriesSpilledToTheTemporaryFileComeBackWhole) {
    const auto write = [](std::size_t memoryBytes, std::string& out) {
        documents::OdfPackage package([&out](std::string_view bytes) { out += bytes; },
                                      "application/x-test", memoryBytes);
        for (int entry = 0; entry < 3; ++entry) {
            package.openEntry("e" + std::to_string(entry) + ".txt", "text/plain", entry != 1);
            for (int i = 0; i < 20000; ++i)
                package.write("line " + std::to_string(i * entry) + "\n");
        }
        package.finish();
    };
    std::string inMemory, spilled;
    write(documents::OdfPackage::kDefaultMemoryBytes, inMemory);
    write(64, spilled);
    EXPECT_EQ(inMemory.size(), spilled.size());
    EXPECT_TRUE(inMemory == spilled);
    const Package package(m_dir, spilled);
    EXPECT_TRUE(package.intact());
    EXPECT_EQ(package.entry("e1.txt").substr(0, 14), "line 0\nline 1\n");

    int calls = 0;
    EXPECT_THROW(
        {
            documents::OdfPackage failing(
                [&calls](std::string_view) {
                    if (++calls > 1) throw std::runtime_error("disk full");
                },
                "application/x-test");
            failing.openEntry("e.txt", "text/plain", true);
            failing.write("text");
            failing.finish();
        },
        std::runtime_error);
}

// A save that fails half-way (the books cannot be read back) leaves the earlier file as it was
// and nothing beside it.
TEST_F(OdfDocuments, AFailedSaveLeavesTheEarlierFile) {
    const fs::path file = m_dir / "计算书.odt";
    std::ofstream(file) << "earlier";
    const std::vector<BookModel> books = formulaTwoBooks(2);
    int visited = 0;
    EXPECT_THROW(documents::saveBooksOdt(
                     file, 2,
                     [&](const std::function<void(const BookModel&)>& visit) {
                         visit(books[0]);
                         if (++visited == 2) throw std::runtime_error("archive unreadable");
                         visit(books[1]);
                     },
                     QStringLiteral("ZH1-ZH2")),
                 std::runtime_error);
    std::ifstream in(file);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "earlier");
    EXPECT_EQ(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()), 1);

    documents::saveBooksOdt(file, books);
    EXPECT_TRUE(Package(m_dir,
                        [&] {
                            std::ifstream saved(file, std::ios::binary);
                            return std::string(std::istreambuf_iterator<char>(saved), {});
                        }())
                    .intact());
}

}  // namespace
}  // namespace pile
