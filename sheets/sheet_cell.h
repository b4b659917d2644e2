// What a cell of a table or list becomes in a spreadsheet: a number where its text is one, kept
// with the decimals the text shows, else the text without the blanks that pad it.
#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace pile {

struct SheetCell {
    enum class Kind { Text, Number };
    Kind kind = Kind::Text;
    double number = 0;   // the text read as a number
    int decimals = 0;    // digits after the point in the text
    std::string suffix;  // shown after the number: "%" of "85%", "d" of a depth "2.5d"
    std::string text;    // what the cell shows: "85%", "圆桩" for "圆  桩"
};

// "8332" and "-12.50" are numbers, "85%" a number shown as a percent; "-", "ZH-001", "2.0d",
// "C30", "1e5" and a number of more than 15 significant digits stay text. A text loses the
// blanks around it and those that space its Chinese characters out: "干 作 业" is "干作业".
SheetCell readSheetCell(std::string_view text);

// A socket depth as typed, in its two columns: in mm ("3000", the first) or as a multiple of d
// or b ("2.5d", the second: the number 2.5 shown as "2.5d"), the other cell empty. A multiple
// that is not a plain number and its letter ("1.5d..." the calculation also reads as 1.5·d) stays
// the typed text in the second column.
std::pair<SheetCell, SheetCell> readDepthCells(std::string_view text);

// The number format of a cell: "0", "0.00", "0\"%\"", "0.0\"d\"".
std::string sheetNumberFormat(int decimals, const std::string& suffix);

}  // namespace pile
