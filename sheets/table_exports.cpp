/*
 * Writes spreadsheets through XlsxFile: the books' summary table, and a result list in its current
 * order. Each cell text becomes a numeric cell keeping its shown decimals, or text without its
 * padding, through readSheetCell. The socket depth instead goes through readDepthCells into two
 * cells, in mm and as a multiple, with a header added beside it. The summary walks the records
 * with forEachSheetRecord and forEachSheetRow, which hand table rows and soil rows to two
 * callbacks; a skip callback ignores the kind a pass does not want.
 */
#include "sheets/table_exports.h"

#include <string_view>
#include <vector>

#include "books/book_sheets.h"
#include "books/formula_two_book.h"
#include "books/window_books.h"
#include "optimise/result_list.h"
#include "sheets/xlsx_file.h"

namespace pile {

namespace {

// The socket depth of the books ("嵌岩深度 hr(mm)" above "3000" or "2.5d") takes two columns: in
// mm, and as a multiple of d (b for a rectangle), each a number, the other empty.
constexpr const char* kSummaryDepthHeader = "嵌岩深度 hr(mm)";
constexpr const char* kSummaryMultipleHeader = "嵌岩深度 hr(d|b)";
constexpr const char* kListDepthHeader = "hr(mm)";
constexpr const char* kListMultipleHeader = "hr(d|b)";

// The list file numbers its rows anew, 1, 2, 3 ... in the order written; the list shows the
// candidate's own number. The sheet gives both, so that a row is found in either.
constexpr const char* kListFileNumberHeader = "存盘编号";

// What a list header leaves to the screen's context: the unit.
std::string listSheetHeader(const ListColumn& column) {
    // The rock value gets a header of its own, and the two ratio columns get "(%)" after their
    // header, since their cells show percents.
    switch (column.field) {
        case ListField::RockValue:
            return "frk(fuk)(MPa)";
        case ListField::NkRatio:
        case ListField::NRatio:
            return std::string(column.header) + "(%)";
        default:
            return column.header;
    }
}

}  // namespace

void saveSummaryTableSheet(const std::filesystem::path& path, const WindowBooks& books) {
    std::vector<std::string> headers = summarySheetHeaders(books.layout());
    // When no header is the depth header, depth ends at headers.size() and no header is inserted.
    std::size_t depth = 0;
    while (depth < headers.size() && headers[depth] != kSummaryDepthHeader) ++depth;
    if (depth < headers.size()) headers.insert(headers.begin() + depth + 1, kSummaryMultipleHeader);

    const bool soil = books.layout().width == formulaTwoTableLayout().width;
    const auto skip = [](const std::vector<std::string>&) {};
    // The extent counts a row for each pile, plus, for formula two, every soil row, counted by a
    // pass over the records, since one free-space estimate covers both sheets.
    std::size_t rows = static_cast<std::size_t>(books.pileCounter());
    if (soil) {
        const auto count = [&rows](const std::vector<std::string>&) { ++rows; };
        books.forEachSheetRecord(
            [&](std::string_view record) { forEachSheetRow(record, skip, count); });
    }
    XlsxFile file(path, {rows, headers.size()});
    file.startSheet("汇总表", headers);
    std::vector<SheetCell> cells;
    const auto addTableRow = [&](const std::vector<std::string>& texts) {
        cells.clear();
        for (std::size_t c = 0; c < texts.size(); ++c) {
            // The depth cell becomes two cells, matching the header inserted after it.
            if (c == depth) {
                auto [mm, multiple] = readDepthCells(texts[c]);
                cells.push_back(std::move(mm));
                cells.push_back(std::move(multiple));
            } else {
                cells.push_back(readSheetCell(texts[c]));
            }
        }
        file.addRow(cells);
    };
    const auto addSoilRow = [&file](const std::vector<std::string>& texts) { file.addRow(texts); };
    books.forEachSheetRecord(
        [&](std::string_view record) { forEachSheetRow(record, addTableRow, skip); });
    // The soil sheet starts only after every table row is written, since startSheet finishes the
    // previous sheet.
    if (soil) {
        file.startSheet("土层", soilSheetHeaders());
        books.forEachSheetRecord(
            [&](std::string_view record) { forEachSheetRow(record, skip, addSoilRow); });
    }
    file.commit();
}

void saveListSheet(const std::filesystem::path& path, const ResultList& list,
                   const std::string& sheetName) {
    const ListLayout& layout = list.layout();
    std::vector<ListField> fields;
    std::vector<std::string> headers{kListFileNumberHeader};
    for (const ListColumn& column : layout.columns) {
        // Hidden columns are left out of both the fields and the headers, which keeps the two in
        // step.
        if (column.hidden) continue;
        fields.push_back(column.field);
        if (column.field == ListField::Depth) {
            headers.emplace_back(kListDepthHeader);
            headers.emplace_back(kListMultipleHeader);
        } else {
            headers.push_back(listSheetHeader(column));
        }
    }
    XlsxFile file(path, {list.size(), headers.size()});
    file.startSheet(sheetName, headers);
    // The rows are numbered anew from the list's own size: 120 rows give three digits, ZH-001 to
    // ZH-120, and readSheetCell keeps these as text.
    const int digits = decimalDigits(list.size());
    std::vector<SheetCell> cells;
    for (std::size_t row = 0; row < list.size(); ++row) {
        cells.clear();
        cells.push_back(readSheetCell(pileNumberText(row + 1, digits)));
        for (const ListField field : fields) {
            if (field == ListField::Depth) {
                auto [mm, multiple] = readDepthCells(list.fieldText(row, field));
                cells.push_back(std::move(mm));
                cells.push_back(std::move(multiple));
            } else {
                cells.push_back(readSheetCell(list.fieldText(row, field)));
            }
        }
        file.addRow(cells);
    }
    file.commit();
}

}  // namespace pile
