// The summary table and formula two's soil layers as rows of cells.
#include "books/book_sheets.h"

#include <utility>

#include "core/text_width.h"
#include "soil/formula_two.h"

namespace pile {

namespace {

// A record is one table row with its cells joined by 0x1f. Each soil row follows it, introduced by
// a 0x1e.
constexpr char kCellSeparator = '\x1f';
constexpr char kRowSeparator = '\x1e';

// Only the space character counts as blank; tabs are kept.
bool isBlank(char c) { return c == ' '; }

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

bool isAscii(unsigned char c) { return c < 0x80; }

// Whether the text begins with a character of one column (a Latin or Greek letter, a bracket)
// rather than a Chinese one.
bool startsNarrow(std::string_view s) {
    if (s.empty()) return false;
    const auto lead = static_cast<unsigned char>(s[0]);
    // The length of the first UTF-8 character is taken from its lead byte, and DisplayWidth then
    // measures that character alone. "d(mm)" starts narrow, while a Chinese character, which
    // counts as two columns, does not.
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    return DisplayWidth(std::string(s.substr(0, length))) == 1;
}

// Separators go only between cells. An empty list adds nothing.
void appendRow(std::string& record, const std::vector<std::string>& cells) {
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0) record += kCellSeparator;
        record += cells[i];
    }
}

// Always yields at least one cell, each trimmed of spaces. An empty row gives one empty cell.
std::vector<std::string> splitCells(std::string_view row) {
    std::vector<std::string> cells;
    for (;;) {
        const std::size_t end = row.find(kCellSeparator);
        cells.emplace_back(trimmed(row.substr(0, end)));
        if (end == std::string_view::npos) return cells;
        row.remove_prefix(end + 1);
    }
}

}  // namespace

std::string closeUp(std::string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // out.back() is the last byte written. For a multibyte character that byte is 0x80 or
        // above, which is what marks it as non-ASCII here.
        if (isBlank(s[i]) && !out.empty() && !isAscii(static_cast<unsigned char>(out.back()))) {
            std::size_t next = i;
            while (next < s.size() && isBlank(s[next])) ++next;
            // A run of blanks is dropped only when it lies between two non-ASCII characters. "桩 身"
            // becomes "桩身", while "桩身 d" keeps its blank. Setting i to next - 1 lets the loop's
            // increment resume at next.
            if (next < s.size() && !isAscii(static_cast<unsigned char>(s[next]))) {
                i = next - 1;
                continue;
            }
        }
        out += s[i];
    }
    return out;
}

std::vector<std::string> summarySheetHeaders(const SummaryTableLayout& layout) {
    std::vector<std::string> headers;
    for (const SummaryColumn& column : layout.columns) {
        std::string first = closeUp(trimmed(column.caption1));
        const std::string second = closeUp(trimmed(column.caption2));
        // A symbol or unit below a Chinese caption is set off by a blank: "桩身直径 d(mm)",
        // "综合系数 ζr".
        if (!first.empty() && startsNarrow(second)) first += ' ';
        headers.push_back(first + second);
    }
    // What the fixed-pitch captions abbreviate: a unit written flat, a limit without its unit.
    static const std::pair<std::string_view, std::string_view> kUnits[] = {
        {"Ap(m^2)", "Ap(m²)"},
        {"标准荷载限值[Nk]", "标准荷载限值 [Nk](kN)"},
        {"设计荷载限值 [N]", "设计荷载限值 [N](kN)"},
    };
    // Only a header's ending is replaced, so "Ap(m^2)" becomes "Ap(m²)". The pairs are tried in
    // order against the header as already changed.
    for (std::string& header : headers) {
        for (const auto& [caption, named] : kUnits)
            if (header.ends_with(caption))
                header.replace(header.size() - caption.size(), caption.size(), named);
    }
    return headers;
}

const std::vector<std::string>& soilSheetHeaders() {
    // The eleven headers are built once, in the order of the cells sheetRecord appends for each
    // soil row.
    static const std::vector<std::string> headers{"基桩编号",
                                                  "土层类别",
                                                  "土层",
                                                  "地面大面积荷载 p(kPa)",
                                                  "地面标高 Eg(m)",
                                                  "桩顶标高 Ep(m)",
                                                  "层底标高 Ei(m)",
                                                  "土体重度 γi(kN/m³)",
                                                  "负摩阻力系数 ξni",
                                                  "土层厚度 li(m)",
                                                  "土层侧阻 qsik(kPa)"};
    return headers;
}

std::string sheetRecord(const std::vector<std::string>& tableCells) {
    std::string record;
    appendRow(record, tableCells);
    return record;
}

std::string sheetRecord(const std::vector<std::string>& tableCells, const FormulaTwoRun& run) {
    std::string record = sheetRecord(tableCells);
    // The soil rows name their pile as the table's first column does.
    const std::string pile(tableCells.empty() ? std::string_view() : trimmed(tableCells[0]));
    // The layers as the book's input tables print them: typed cells, p, Eg and Ep as read.
    if (run.drag) {
        const DragLoadResult& drag = *run.drag;
        for (const DragLoadLayerResult& layer : drag.layers) {
            const auto& c = layer.cells;
            record += kRowSeparator;
            // Drag rows leave the thickness cell empty. p, Eg and Ep are formatted from the run's
            // numbers, and the other cells are copied as typed.
            appendRow(record, {pile, "负摩阻力", c[drag_col::kNumber],
                               FormatFixed(drag.pEntered, 10, 2), FormatFixed(drag.eg, 10, 3),
                               FormatFixed(drag.ep, 10, 3), c[drag_col::kBottom],
                               c[drag_col::kUnitWeight], c[drag_col::kXi], "", c[drag_col::kQsik]});
        }
    }
    if (run.side) {
        for (const SideLayerResult& layer : run.side->layers) {
            const auto& c = layer.cells;
            record += kRowSeparator;
            // Side rows leave p through ξni empty and fill only thickness and qsik. All drag rows
            // come before all side rows.
            appendRow(record, {pile, "侧阻力", c[side_col::kNumber], "", "", "", "", "", "",
                               c[side_col::kThickness], c[side_col::kQsik]});
        }
    }
    return record;
}

// The first segment always goes to `table` and every later one to `soil`. A record with no row
// separator calls only `table`, and an empty record gives it one empty cell.
void forEachSheetRow(std::string_view record,
                     const std::function<void(const std::vector<std::string>&)>& table,
                     const std::function<void(const std::vector<std::string>&)>& soil) {
    bool first = true;
    for (;;) {
        const std::size_t end = record.find(kRowSeparator);
        const std::vector<std::string> cells = splitCells(record.substr(0, end));
        if (first)
            table(cells);
        else
            soil(cells);
        first = false;
        if (end == std::string_view::npos) return;
        record.remove_prefix(end + 1);
    }
}

}  // namespace pile
