// The books' blocks as ODF XML, streamed into the package.
#include "documents/book_odf.h"

#include <QBuffer>
#include <QImage>
#include <algorithm>
#include <variant>

#include "books/detailed_book.h"
#include "documents/odf_text.h"
#include "documents/rich_text.h"
#include "documents/soil_drawing.h"
#include "documents/typesetting.h"

namespace pile::documents {

namespace {

// The PNG of a soil figure: 150 x 110 mm at 200 dots an inch.
constexpr int kFigurePixelsWide = 1181;
constexpr int kFigurePixelsHigh = 866;

// The ruled tables whose column widths have styles of their own; a wider table takes those of
// the widest (its columns then share the width as the reader sees fit).
constexpr int kMostColumns = 32;

// The layer number column of a ruled table, at least, mm.
constexpr double kLeastLayerWidth = 9;

// An ODF text of more books than this gets room for content.xml passing 4 GiB (a zip64
// entry, which some older readers cannot open).
constexpr std::size_t kBooksWithoutZip64 = 4000;

// Figures are numbered from 1 in the order they appear. BookContent's links and the image entries
// written later must count the same way, or a frame points at another figure's PNG.
std::string figurePath(std::size_t figure) { return "Pictures/" + std::to_string(figure) + ".png"; }

// The width of a ruled table, in percent of the text's, and of its columns, in percent of the
// table's: the layer number column narrow, the others sharing the rest, so that tables of one
// kind stand one under the other at one width.
struct RuledWidths {
    // The table's width, in percent of the text width.
    int table = 100;
    // The layer column's share, in percent of the table width.
    int layer = 0;  // the first column, when it is a layer number's
    // Each other column's share, in percent of the table width.
    int other = 100;
};

// Example: 3 columns with layers gives table = min(90, 54) = 54, layer = 8, and other = 92 / 2 =
// 46. Example: 6 columns without layers gives table = min(90, 116) = 90 and other = 100 / 6 = 16.
// The integer division can leave the shares a little short of 100.
RuledWidths ruledWidths(int columns, bool layers) {
    RuledWidths w;
    // The table widens by 18 per column, plus 8 when there is no narrow layer column, and stops at
    // 90.
    w.table = std::min(90, 18 * columns + (layers ? 0 : 8));
    w.layer = layers ? 8 : 0;
    const int others = columns - (layers ? 1 : 0);
    // There are no others only for a single layer column, which automaticStyles never asks for.
    // The guard keeps the division off zero.
    w.other = others > 0 ? (100 - w.layer) / others : 100;
    return w;
}

// Tables wider than kMostColumns take the style of the widest, so every name returned here has a
// style written by automaticStyles. For example, (5, true) gives "L5" and (40, false) gives "R32".
std::string ruledStyleName(int columns, bool layers) {
    return (layers ? "L" : "R") + std::to_string(std::clamp(columns, 1, kMostColumns));
}

// A table style and its columns': `widths` in percent of the table.
void appendTableStyle(std::string& out, const std::string& name, double width, const char* align,
                      double marginTop, double marginBottom,
                      const std::vector<std::pair<std::string, double>>& columns) {
    // The table style comes first. Each column style is then named after it with a dot, as in
    // "Values.A", and gets width * percent / 100 in millimetres.
    out += "<style:style style:name=\"" + name +
           "\" style:family=\"table\"><style:table-properties style:width=\"" + mm(width) +
           "\" table:align=\"" + align + "\" fo:margin-top=\"" + mm(marginTop) +
           "\" fo:margin-bottom=\"" + mm(marginBottom) + "\"/></style:style>";
    for (const auto& [column, percent] : columns)
        out += "<style:style style:name=\"" + name + "." + column +
               "\" style:family=\"table-column\"><style:table-column-properties "
               "style:column-width=\"" +
               mm(width * percent / 100) + "\"/></style:style>";
}

// content.xml's automatic styles: the paragraphs, cells and tables of the blocks, and for each
// book the style of its title, which starts the book's page with its master page.
std::string automaticStyles(std::size_t books) {
    const double width = odfTextWidth(false);
    std::string out = "<office:automatic-styles>";
    out += kOdfTextStyles;
    // Appends one paragraph style. A text-properties element is added only when `text` is
    // non-empty.
    const auto paragraph = [&out](const char* name, const char* parent,
                                  const std::string& properties, const std::string& text = {}) {
        out += std::string("<style:style style:name=\"") + name +
               "\" style:family=\"paragraph\" style:parent-style-name=\"" + parent +
               "\"><style:paragraph-properties " + properties + "/>";
        if (!text.empty()) out += "<style:text-properties " + text + "/>";
        out += "</style:style>";
    };
    paragraph("Left", "Table_20_Contents", "fo:text-align=\"start\"");
    paragraph("Right", "Table_20_Contents", "fo:text-align=\"end\"");
    paragraph("Centre", "Table_20_Contents", "fo:text-align=\"center\"");
    paragraph("Formula", "Table_20_Contents", "fo:text-align=\"start\"",
              "fo:font-style=\"italic\" style:font-style-asian=\"italic\" "
              "style:font-style-complex=\"italic\"");
    // A note stands in by two characters.
    paragraph("Note", "Standard",
              "fo:margin-left=\"" + mm(2 * kDocumentStyle.bodyPoints * 25.4 / 72) + "\"");
    // Keep-with-next holds a figure on the same page as the caption paragraph that follows it.
    paragraph("Figure", "Standard",
              "fo:text-align=\"center\" fo:margin-top=\"1mm\" fo:keep-with-next=\"always\"");
    paragraph("Caption", "Standard", "fo:text-align=\"center\" fo:margin-bottom=\"1mm\"");
    // The closing rule.
    paragraph("Rule", "Standard",
              "fo:margin-top=\"1mm\" fo:margin-bottom=\"1mm\" fo:padding=\"0mm\" "
              "fo:border-top=\"none\" fo:border-left=\"none\" fo:border-right=\"none\" "
              "fo:border-bottom=\"0.5pt solid #000000\"",
              "fo:font-size=\"2pt\" style:font-size-asian=\"2pt\" style:font-size-complex=\"2pt\"");

    // Value and formula tables use the borderless Plain cells. Ruled tables use Ruled cells with a
    // 0.5 pt black border.
    out +=
        "<style:style style:name=\"Plain\" style:family=\"table-cell\">"
        "<style:table-cell-properties fo:padding=\"0.5mm\" fo:border=\"none\"/></style:style>"
        "<style:style style:name=\"Ruled\" style:family=\"table-cell\">"
        "<style:table-cell-properties fo:padding=\"0.5mm\" "
        "fo:border=\"0.5pt solid #000000\"/></style:style>";
    // The label-value lines: number, label, value, unit.
    appendTableStyle(out, "Values", width, "margins", 0, 0,
                     {{"A", 7}, {"B", 63}, {"C", 18}, {"D", 12}});
    // A formula and its clause.
    appendTableStyle(out, "Formula", width, "margins", 0, 0, {{"A", 12}, {"B", 68}, {"C", 20}});
    // One style is written for each column count, without and with a layer column. A layer table
    // needs at least two columns, which matches add(BookTable), where `layers` needs more than one
    // column.
    for (int columns = 1; columns <= kMostColumns; ++columns)
        for (const bool layers : {false, true}) {
            if (layers && columns < 2) continue;
            const RuledWidths w = ruledWidths(columns, layers);
            const double tableWidth = width * w.table / 100;
            std::vector<std::pair<std::string, double>> widths;
            if (layers) {
                // Room for a two-digit layer number, which the reader would not widen the
                // column for: it wraps a cell's text instead.
                const double layer = std::max(double(w.layer), kLeastLayerWidth / tableWidth * 100);
                widths.emplace_back("A", layer);
                // The other columns share what the layer column leaves, in equal parts.
                widths.emplace_back("B", (100 - layer) / (columns - 1));
            } else {
                // Without a layer column only the "B" style exists, and add(BookTable) repeats it
                // for every column.
                widths.emplace_back("B", w.other);
            }
            appendTableStyle(out, ruledStyleName(columns, layers), tableWidth, "center", 1, 1,
                             widths);
        }
    out +=
        "<style:style style:name=\"Image\" style:family=\"graphic\"><style:graphic-properties "
        "style:vertical-pos=\"top\" style:vertical-rel=\"baseline\" fo:border=\"none\" "
        "style:mirror=\"none\"/></style:style>";
    // Each book's title starts a page of the book's master page, whose header names its pile.
    for (std::size_t book = 1; book <= books; ++book) {
        const std::string n = std::to_string(book);
        out += "<style:style style:name=\"Book" + n +
               "\" style:family=\"paragraph\" style:parent-style-name=\"Heading_20_1\" "
               "style:master-page-name=\"Page" +
               n + "\"/>";
    }
    out += "</office:automatic-styles>";
    return out;
}

// Right, and any value outside the three cases, ends in "Right".
const char* alignStyle(CellAlign align) {
    switch (align) {
        case CellAlign::Left:
            return "Left";
        case CellAlign::Centre:
            return "Centre";
        case CellAlign::Right:
            break;
    }
    return "Right";
}

// The lines are concatenated with no separator between them.
std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line;
    return text;
}

// Only spaces are trimmed. For example, "  a b " becomes "a b", and a text of spaces alone, or an
// empty one, gives an empty view.
std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The blocks of the books as body XML.
class BookContent {
  public:
    // m_out is a reference to the OdfXml buffer, so every append lands there. flushIfLarge then
    // passes it on to the package.
    explicit BookContent(OdfXml& xml) : m_xml(xml), m_out(xml.out()) {}

    // Book `index` (from 0); the time line only when `last`. Returns its pile.
    std::string write(const BookModel& book, std::size_t index, bool last) {
        m_book = index + 1;
        m_last = last;
        m_pile.clear();
        for (const BookBlock& block : book.blocks) {
            if (!std::holds_alternative<BookValue>(block)) closeValues();
            std::visit([this](const auto& b) { add(b); }, block);
            m_xml.flushIfLarge();
        }
        // The values table is closed at the end of each book, so no table runs into the next
        // book's title.
        closeValues();
        return m_pile;
    }

  private:
    // Opens a cell and its paragraph. Each call must be matched by endCell, which closes both.
    void cell(const char* cellStyle, const char* paragraphStyle) {
        m_out += "<table:table-cell table:style-name=\"";
        m_out += cellStyle;
        m_out += "\"><text:p text:style-name=\"";
        m_out += paragraphStyle;
        m_out += "\">";
    }
    void endCell() { m_out += "</text:p></table:table-cell>"; }
    void openTable(const std::string& style) {
        // m_tables is never reset between books, so table names stay unique across the whole
        // content.
        m_out += "<table:table table:name=\"Table" + std::to_string(++m_tables) +
                 "\" table:style-name=\"" + style + "\">";
    }

    // Calling it with no values table open does nothing, so it is harmless before any block.
    void closeValues() {
        if (!m_inValues) return;
        m_out += "</table:table>";
        m_inValues = false;
    }

    // The pile recorded here is what write returns for the page header. The Book<n> style makes
    // the title start the book's page.
    void add(const BookTitle& b) {
        m_pile = b.pile;
        m_out += "<text:h text:style-name=\"Book" + std::to_string(m_book) +
                 "\" text:outline-level=\"1\">";
        appendXmlText(m_out, b.name);
        m_out += "</text:h><text:h text:style-name=\"Heading_20_2\" text:outline-level=\"2\">";
        appendXmlText(m_out, b.number + ". " + b.label + ": " + b.pile);
        m_out += "</text:h>";
    }
    void add(const BookHeading& b) {
        // Level 1 becomes an outline-2 heading with "number. ". Any other level becomes an
        // outline-3 heading with "number " and no dot.
        const bool section = b.level == 1;
        m_out += section ? "<text:h text:style-name=\"Heading_20_2\" text:outline-level=\"2\">"
                         : "<text:h text:style-name=\"Heading_20_3\" text:outline-level=\"3\">";
        appendXmlText(m_out, b.number + (section ? ". " : " "));
        appendMarkup(m_out, b.text);
        m_out += "</text:h>";
    }
    void add(const BookValue& b) {
        // Only the first value of a run opens the table and declares its four columns.
        if (!m_inValues) {
            openTable("Values");
            m_out +=
                "<table:table-column table:style-name=\"Values.A\"/>"
                "<table:table-column table:style-name=\"Values.B\"/>"
                "<table:table-column table:style-name=\"Values.C\"/>"
                "<table:table-column table:style-name=\"Values.D\"/>";
            m_inValues = true;
        }
        // A numbered value line opens its section: the number stands before the label, bold.
        m_out += "<table:table-row>";
        cell("Plain", "Left");
        // A value with no number leaves the first cell empty.
        if (!b.number.empty()) {
            m_out += "<text:span text:style-name=\"Bold\">";
            appendXmlText(m_out, b.number);
            m_out += "</text:span>";
        }
        endCell();
        cell("Plain", "Left");
        appendMarkup(m_out, joined(b.labelLines));
        endCell();
        cell("Plain", "Right");
        appendXmlText(m_out, b.value);
        endCell();
        cell("Plain", "Left");
        appendMarkup(m_out, b.unit);
        endCell();
        m_out += "</table:table-row>";
    }
    void add(const BookNote& b) {
        m_out += "<text:p text:style-name=\"Note\">";
        // Joined and trimmed of outer spaces, so the Note style's indent alone sets where the text
        // starts.
        appendMarkup(m_out, trimmed(joined(b.lines)));
        m_out += "</text:p>";
    }
    void add(const BookFormula& b) {
        std::string formula = b.text;
        // The limits go straight after the first ∑ only. For example, "Q=∑q" with lower "i=1" and
        // upper "n" becomes "Q=∑_{i=1}^{n}q". A formula without ∑ keeps its text and loses the
        // limits.
        if (!b.upper.empty() || !b.lower.empty()) {
            // The limits of the sum beside its sign.
            const std::string sum = "\u2211";
            const auto at = formula.find(sum);
            if (at != std::string::npos)
                formula.insert(at + sum.size(), "_{" + b.lower + "}^{" + b.upper + "}");
        }
        // Each formula gets a one-row table of its own. The empty first cell indents it, and the
        // last cell holds the clause at the right.
        openTable("Formula");
        m_out +=
            "<table:table-column table:style-name=\"Formula.A\"/>"
            "<table:table-column table:style-name=\"Formula.B\"/>"
            "<table:table-column table:style-name=\"Formula.C\"/><table:table-row>";
        cell("Plain", "Left");
        endCell();
        cell("Plain", "Formula");
        appendMarkup(m_out, formula);
        endCell();
        cell("Plain", "Right");
        if (!b.clause.empty()) appendXmlText(m_out, "(" + b.clause + ")");
        endCell();
        m_out += "</table:table-row></table:table>";
    }
    void add(const BookTable& b) {
        const int columns = int(b.columns.size());
        // A table with no columns writes nothing, not even a table number.
        if (columns == 0) return;
        // A first column of width 2 or less in a multi-column table is treated as the narrow layer
        // column.
        const bool layers = columns > 1 && b.columns.front().width <= 2;
        const std::string style = ruledStyleName(columns, layers);
        openTable(style);
        if (layers) m_out += "<table:table-column table:style-name=\"" + style + ".A\"/>";
        const int others = columns - (layers ? 1 : 0);
        // A single column element with the repeat count covers every column after the layer
        // column.
        m_out += "<table:table-column table:style-name=\"" + style + ".B\"" +
                 (others > 1 ? " table:number-columns-repeated=\"" + std::to_string(others) + "\""
                             : std::string()) +
                 "/>";
        // The captions, a heading row that each page of the table repeats.
        m_out += "<table:table-header-rows><table:table-row>";
        for (const BookColumn& column : b.columns) {
            cell("Ruled", "Centre");
            const std::string top = captionMarkup(column.caption1);
            const std::string bottom = captionMarkup(column.caption2);
            appendMarkup(m_out, top);
            // A line break separates the two captions only when both have text.
            if (!top.empty() && !bottom.empty()) m_out += "<text:line-break/>";
            appendMarkup(m_out, bottom);
            endCell();
        }
        m_out += "</table:table-row></table:table-header-rows>";
        for (const std::vector<std::string>& row : b.rows) {
            m_out += "<table:table-row>";
            // Rows shorter than the captions are padded with empty cells, and entries beyond the
            // column count are dropped, so every row has the same number of cells.
            for (size_t i = 0; i < b.columns.size(); ++i) {
                cell("Ruled", alignStyle(b.columns[i].align));
                if (i < row.size()) appendXmlText(m_out, row[i]);
                endCell();
            }
            m_out += "</table:table-row>";
            // Flushing per row keeps a long table from growing the buffer.
            m_xml.flushIfLarge();
        }
        m_out += "</table:table>";
    }
    void add(const BookSoilFigure& b) {
        // Numbered across the whole content, in block order. writeBooksOdt's second pass counts
        // the figures the same way, so the links match the stored images.
        const std::size_t figure = ++m_figures;
        m_out +=
            "<text:p text:style-name=\"Figure\"><draw:frame draw:style-name=\"Image\" "
            "draw:name=\"Figure" +
            std::to_string(figure) + "\" text:anchor-type=\"as-char\" svg:width=\"" +
            mm(kDocumentStyle.figureWidth) + "\" svg:height=\"" + mm(kDocumentStyle.figureHeight) +
            "\" draw:z-index=\"0\"><draw:image xlink:href=\"" + figurePath(figure) +
            "\" xlink:type=\"simple\" xlink:show=\"embed\" xlink:actuate=\"onLoad\"/>"
            "</draw:frame></text:p><text:p text:style-name=\"Caption\">";
        // The caption depends only on whether the figure has rock text.
        appendXmlText(m_out, !b.rockText.empty() ? "桩身嵌岩示意" : "桩身与土层及负摩阻力分布");
        m_out += "</text:p>";
    }
    void add(const BookClosing& b) {
        m_out += "<text:p text:style-name=\"Rule\"/>";
        // Every book ends with the rule, but only the last book of the batch gets the time line.
        if (!m_last) return;
        m_out += "<text:p text:style-name=\"Standard\">";
        appendXmlText(m_out, std::string(kTimeLinePrefix) + b.timeText);
        m_out += "</text:p>";
    }

    OdfXml& m_xml;
    std::string& m_out;
    std::size_t m_book = 0;
    bool m_last = false;
    bool m_inValues = false;
    std::size_t m_tables = 0;
    std::size_t m_figures = 0;
    std::string m_pile;
};

// Uses the pile of the first title in the first and last books. The same pile gives one name;
// different piles give "first-last", for example "ZH1-ZH12". No books gives an empty string.
QString pileRange(const std::vector<BookModel>& books) {
    const auto pileOf = [](const BookModel& book) {
        for (const BookBlock& block : book.blocks)
            if (const auto* title = std::get_if<BookTitle>(&block))
                return QString::fromStdString(title->pile);
        return QString();
    };
    if (books.empty()) return {};
    const QString first = pileOf(books.front());
    const QString last = pileOf(books.back());
    return first == last ? first : first + u'-' + last;
}

// The books are captured by reference, so the vector must outlive every call of the returned
// function.
ForEachBook eachOf(const std::vector<BookModel>& books) {
    return [&books](const std::function<void(const BookModel&)>& visit) {
        for (const BookModel& book : books) visit(book);
    };
}

}  // namespace

void writeBooksOdt(const OdfPackage::Sink& sink, std::size_t count, const ForEachBook& forEach,
                   const QString& title) {
    OdfPackage package(sink, kOdfTextMediaType);

    // The text, a book at a time; the piles are kept for the pages' headers.
    OdfPages pages;
    pages.headers.reserve(count);
    package.openEntry("content.xml", "text/xml", true, count > kBooksWithoutZip64);
    {
        // The XML writer lives only inside this block, which ends before closeEntry.
        OdfXml xml(package);
        // automaticStyles(count) writes one Book style per book that this pass can write, so every
        // title finds its style.
        xml << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document-content"
            << kOdfNamespaces << ">" << automaticStyles(count) << "<office:body><office:text>";
        BookContent content(xml);
        std::size_t index = 0;
        // Books past `count` are ignored. index + 1 == count marks the last one, which alone
        // prints the time line.
        forEach([&](const BookModel& book) {
            if (index >= count) return;
            const std::string pile = content.write(book, index, index + 1 == count);
            // One header per written book, in order, and an empty header when the book has no
            // title.
            pages.headers.push_back(pile.empty() ? std::string() : "基桩 " + pile);
            ++index;
        });
        xml << "</office:text></office:body></office:document-content>\n";
        xml.flush();
    }
    package.closeEntry();

    // The figures, one image at a time, in the order of the text.
    std::size_t figure = 0;
    // The second forEach pass needs the same books in the same order as the first. Its counter
    // must reach the same numbers as BookContent's m_figures.
    std::size_t index = 0;
    forEach([&](const BookModel& book) {
        // Here the index counts every book visited, so books beyond `count` are skipped just as in
        // the first pass.
        if (index++ >= count) return;
        for (const BookBlock& block : book.blocks) {
            const auto* soil = std::get_if<BookSoilFigure>(&block);
            if (!soil) continue;
            QByteArray png;
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            // Each figure is drawn and encoded in memory one at a time, so only one PNG is held at
            // once.
            soilDrawingImage(*soil, kFigurePixelsWide, kFigurePixelsHigh).save(&buffer, "PNG");
            // Stored: a PNG is compressed already.
            package.openEntry(figurePath(++figure), "image/png", false);
            package.write(std::string_view(png.constData(), std::size_t(png.size())));
            package.closeEntry();
        }
    });

    // The styles are written after the content because the page headers come from the first pass.
    writeOdfStyles(package, pages);
    // The document's title is kBookName, a space, then `title`.
    writeOdfMeta(package,
                 (QStringLiteral("%1 ").arg(QString::fromUtf8(kBookName)) + title).toStdString());
    package.finish();
}

// All chunks are gathered in memory, with the title built from the first and last piles.
QByteArray bookOdt(const std::vector<BookModel>& books) {
    QByteArray bytes;
    writeBooksOdt(
        [&bytes](std::string_view chunk) {
            bytes.append(chunk.data(), static_cast<qsizetype>(chunk.size()));
        },
        books.size(), eachOf(books), pileRange(books));
    return bytes;
}

void saveBooksOdt(const std::filesystem::path& path, std::size_t count, const ForEachBook& forEach,
                  const QString& title) {
    saveOdf(path,
            [&](const OdfPackage::Sink& sink) { writeBooksOdt(sink, count, forEach, title); });
}

// Writes every book in the vector, titled by its pile range.
void saveBooksOdt(const std::filesystem::path& path, const std::vector<BookModel>& books) {
    saveBooksOdt(path, books.size(), eachOf(books), pileRange(books));
}

}  // namespace pile::documents
