#include "sheets/sheet_cell.h"

#include <charconv>

#include "books/book_sheets.h"

namespace pile {

namespace {

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

// The text as a number followed by `suffix`, or a text cell.
SheetCell numberOrText(std::string_view text, std::string_view suffix) {
    SheetCell cell;
    cell.text = closeUp(text);
    if (text.size() <= suffix.size() || !text.ends_with(suffix)) return cell;
    std::string_view digits = text.substr(0, text.size() - suffix.size());
    const std::string_view number = digits;
    if (!digits.empty() && digits.front() == '-') digits.remove_prefix(1);
    int before = 0, after = 0, significant = 0;
    bool point = false;
    for (const char c : digits) {
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if (c < '0' || c > '9') return cell;
        if (c != '0' || significant > 0) ++significant;
        (point ? after : before)++;
    }
    // A spreadsheet keeps 15 significant digits: a longer number is kept as the text it is.
    if (before == 0 || (point && after == 0) || significant > 15) return cell;
    cell.kind = SheetCell::Kind::Number;
    // from_chars reads the point whatever the locale.
    std::from_chars(number.data(), number.data() + number.size(), cell.number);
    cell.decimals = after;
    cell.suffix = std::string(suffix);
    return cell;
}

}  // namespace

SheetCell readSheetCell(std::string_view text) {
    text = trimmed(text);
    return numberOrText(text, text.ends_with('%') ? "%" : "");
}

std::pair<SheetCell, SheetCell> readDepthCells(std::string_view text) {
    text = trimmed(text);
    // The letter of the multiple: d for a circle or an ellipse, b for a rectangle.
    const std::size_t letter = text.find_first_of("db");
    if (letter == std::string_view::npos) return {readSheetCell(text), SheetCell{}};
    // Only the letter may follow the number: a longer tail is shown as typed.
    return {SheetCell{}, numberOrText(text, text.substr(letter, 1))};
}

std::string sheetNumberFormat(int decimals, const std::string& suffix) {
    std::string format = "0";
    if (decimals > 0) {
        format += '.';
        format.append(static_cast<std::size_t>(decimals), '0');
    }
    if (!suffix.empty()) {
        format += '"';
        format += suffix;
        format += '"';
    }
    return format;
}

}  // namespace pile
