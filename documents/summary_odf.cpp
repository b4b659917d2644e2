// The summary table's ODF text: its widths measured as the PDF's are, its rows streamed.
#include "documents/summary_odf.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <algorithm>
#include <cmath>
#include <numeric>

#include "books/detailed_book.h"
#include "books/summary_table.h"
#include "documents/book_document.h"
#include "documents/odf_text.h"
#include "documents/summary_document.h"
#include "documents/typesetting.h"

namespace pile::documents {

namespace {

// The text's room on either side of a cell, mm.
constexpr double kPadding = 1.2;

// Takes the byte count explicitly, so the whole cell string is converted, not only the part before
// a zero byte.
QString fromUtf8(const std::string& s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

// The widest text of each column at `points`, in mm.
std::vector<double> naturalWidths(const SummaryTableSource& table, double points) {
    // DejaVu Serif is listed first and the book's family after it, so a glyph the first lacks is
    // measured in the second, as when painting.
    QFont font;
    font.setFamilies({QStringLiteral("DejaVu Serif"), bookFontFamily()});
    font.setPointSizeF(points);
    // Measured on an image of 720 dots an inch: a point is ten pixels.
    QImage probe(1, 1, QImage::Format_RGB32);
    // 28346 dots a metre is 720 / 0.0254 rounded down, so the metrics below report advances in
    // 720-dpi pixels.
    probe.setDotsPerMeterX(28346);
    probe.setDotsPerMeterY(28346);
    const QFontMetricsF metrics(font, &probe);
    // One such pixel is about 0.0353 mm.
    const double mmPerPixel = 25.4 / 720;
    // The first caption lines set the column count; a shorter `captions2` counts as empty lines.
    const size_t columns = table.captions1.size();
    std::vector<double> widths(columns, 0);
    for (size_t i = 0; i < columns; ++i)
        widths[i] = std::max(
            metrics.horizontalAdvance(table.captions1[i]),
            i < table.captions2.size() ? metrics.horizontalAdvance(table.captions2[i]) : 0.0);
    // Each call walks every row once: cells past the last column are ignored, and a short row
    // leaves the other columns at their widest so far.
    table.forEachRow([&](const std::vector<std::string>& cells) {
        for (size_t i = 0; i < columns && i < cells.size(); ++i)
            widths[i] = std::max(widths[i], metrics.horizontalAdvance(fromUtf8(cells[i])));
    });
    // Room for the rounding of glyph positions.
    for (double& w : widths) w = (w * 1.02 + 10) * mmPerPixel;
    return widths;
}

}  // namespace

void writeSummaryTableOdt(const OdfPackage::Sink& sink, const SummaryTableSource& table) {
    const DocumentStyle& style = kDocumentStyle;
    // The header places this table on landscape pages, so the text width here is the landscape
    // one.
    const double textWidth = odfTextWidth(true);
    const size_t columns = table.captions1.size();

    // The PDF's rule: the largest text size at which the table fits, not below the least.
    const double room = std::max(0.0, textWidth - 2 * kPadding * double(columns));
    double points = style.tablePoints;
    std::vector<double> widths = naturalWidths(table, points);
    const double total = std::accumulate(widths.begin(), widths.end(), 0.0);
    // Shrinks only when the natural widths overflow (and are not all zero). Example: 300 mm
    // measured against 226 mm gives 8 × 226 / 300 × 0.97 ≈ 5.85 pt, never below
    // `leastTablePoints`; the columns are measured again because the fixed ten-pixel pad does not
    // shrink with the size.
    if (total > room && total > 0) {
        points = std::max(style.leastTablePoints, style.tablePoints * room / total * 0.97);
        widths = naturalWidths(table, points);
    }
    // Whatever still overflows, for instance at the least size, is taken from the widest columns.
    capColumnWidths(widths, room);
    // Adds back both paddings of each column, so this matches the sum of the column styles written
    // below.
    const double tableWidth =
        std::accumulate(widths.begin(), widths.end(), 0.0) + 2 * kPadding * double(columns);
    // Moves the notes to the table's left edge. Example: a 250 mm text width and a 200 mm table
    // give a 25 mm indent; a table wider than the text gets none.
    const double indent = std::max(0.0, (textWidth - tableWidth) / 2);

    OdfPackage package(sink, kOdfTextMediaType);
    package.openEntry("content.xml", "text/xml", true);
    {
        // The block ends the XML writer after its final flush and before the entry is closed.
        OdfXml xml(package);
        // `appendXmlText` writes escaped text straight into this buffer, between the markup
        // streamed through `xml`.
        std::string& out = xml.out();
        xml << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document-content"
            << kOdfNamespaces << "><office:automatic-styles>" << kOdfTextStyles;
        // The cells use the shrunk size `points`, while the notes keep the full table size. Each
        // row keeps together, so no row is split between pages. The cell padding is the same
        // `kPadding` used in the width sums above.
        xml << "<style:style style:name=\"Title\" style:family=\"paragraph\" "
               "style:parent-style-name=\"Heading_20_1\" style:master-page-name=\"Page1\">"
               "<style:paragraph-properties fo:margin-top=\"3.5mm\" "
               "fo:margin-bottom=\"3.5mm\"/><style:text-properties "
            << fontSizeAttributes(style.tableTitlePoints)
            << "/></style:style>"
               "<style:style style:name=\"Cell\" style:family=\"paragraph\" "
               "style:parent-style-name=\"Table_20_Contents\"><style:paragraph-properties "
               "fo:text-align=\"center\"/><style:text-properties "
            << fontSizeAttributes(points)
            << "/></style:style>"
               "<style:style style:name=\"Note\" style:family=\"paragraph\" "
               "style:parent-style-name=\"Standard\"><style:paragraph-properties "
               "fo:margin-left=\""
            << mm(indent) << "\"/><style:text-properties " << fontSizeAttributes(style.tablePoints)
            << "/></style:style>"
               "<style:style style:name=\"Summary\" style:family=\"table\"><style:table-properties "
               "style:width=\""
            << mm(tableWidth)
            << "\" table:align=\"center\" fo:margin-bottom=\"2mm\"/></style:style>"
               "<style:style style:name=\"Row\" style:family=\"table-row\">"
               "<style:table-row-properties fo:keep-together=\"always\"/></style:style>"
               "<style:style style:name=\"Ruled\" style:family=\"table-cell\">"
               "<style:table-cell-properties fo:padding=\""
            << mm(kPadding) << "\" fo:border=\"0.5pt solid #000000\"/></style:style>";
        // Each column is its text width plus both paddings, so these widths add up to
        // `tableWidth`.
        for (size_t i = 0; i < columns; ++i)
            xml << "<style:style style:name=\"Summary.C" << std::to_string(i + 1)
                << "\" style:family=\"table-column\"><style:table-column-properties "
                   "style:column-width=\""
                << mm(widths[i] + 2 * kPadding) << "\"/></style:style>";
        xml << "</office:automatic-styles><office:body><office:text>";

        xml << "<text:h text:style-name=\"Title\" text:outline-level=\"1\">";
        appendXmlText(out, std::string(kBookName) + " 汇总表");
        xml << "</text:h><table:table table:name=\"汇总表\" table:style-name=\"Summary\">";
        for (size_t i = 0; i < columns; ++i)
            xml << "<table:table-column table:style-name=\"Summary.C" << std::to_string(i + 1)
                << "\"/>";
        // Every cell, in the heading and in the body, is ruled and centred, with its text escaped.
        const auto cell = [&](const std::string& text) {
            xml << "<table:table-cell table:style-name=\"Ruled\"><text:p text:style-name=\"Cell\">";
            appendXmlText(out, text);
            xml << "</text:p></table:table-cell>";
        };
        // The heading goes in the header rows, which ODF repeats at the top of each page the table
        // spans.
        xml << "<table:table-header-rows><table:table-row table:style-name=\"Row\">";
        for (size_t i = 0; i < columns; ++i) {
            const std::string top = table.captions1[i].toStdString();
            const std::string bottom =
                i < table.captions2.size() ? table.captions2[i].toStdString() : std::string();
            // The two lines are joined by a newline only when both have text, so a one-line
            // heading gets no empty line.
            cell(top.empty() || bottom.empty() ? top + bottom : top + "\n" + bottom);
        }
        xml << "</table:table-row></table:table-header-rows>";
        // This second walk of the rows writes exactly `columns` cells per row: missing cells are
        // empty and extra cells are dropped, so each row matches the column styles.
        table.forEachRow([&](const std::vector<std::string>& cells) {
            xml << "<table:table-row table:style-name=\"Row\">";
            for (size_t i = 0; i < columns; ++i) cell(i < cells.size() ? cells[i] : std::string());
            xml << "</table:table-row>";
            // Checked after every row, so the buffer can be passed on while the table is still
            // being written.
            xml.flushIfLarge();
        });
        xml << "</table:table><text:p text:style-name=\"Note\">";
        appendXmlText(out, kStandardNoteLine);
        xml << "</text:p><text:p text:style-name=\"Note\">";
        appendXmlText(out, kTimeLinePrefix + table.timeText);
        xml << "</text:p></office:text></office:body></office:document-content>\n";
        xml.flush();
    }
    package.closeEntry();

    // The page styles: landscape, with "汇总表" at the right of each header.
    OdfPages pages;
    pages.landscape = true;
    pages.headers.push_back("汇总表");
    writeOdfStyles(package, pages);
    writeOdfMeta(package, std::string(kBookName) + " 汇总表");
    package.finish();
}

// Every chunk is appended, so the whole document is held in memory.
QByteArray summaryTableOdt(const SummaryTableSource& table) {
    QByteArray bytes;
    writeSummaryTableOdt(
        [&bytes](std::string_view chunk) {
            bytes.append(chunk.data(), static_cast<qsizetype>(chunk.size()));
        },
        table);
    return bytes;
}

// `saveOdf` provides the file's sink; the table is written the same way as for the bytes.
void saveSummaryTableOdt(const std::filesystem::path& path, const SummaryTableSource& table) {
    saveOdf(path, [&table](const OdfPackage::Sink& sink) { writeSummaryTableOdt(sink, table); });
}

}  // namespace pile::documents
