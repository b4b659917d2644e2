// Strict number reading of the optimisation screen's cells, and the error it raises.
//
// A cell that must hold a number and does not stops the operation with NumberConversionError.
// The window models do not catch it: the event dispatch shows it in the error box and the
// window stays usable.
#pragma once

#include <stdexcept>
#include <string>

namespace pile {

// A text that the strict conversion refused. what() quotes the text.
class NumberConversionError : public std::runtime_error {
  public:
    enum class Kind { Decimal, Integer };
    NumberConversionError(const std::string& text, Kind kind);
    // The same refusal of a cell of the item table; what() names the item (the row's text in
    // the column "优化项") and the column before the text:
    // "优化项“桩身直径 d(mm)”的最大值“abc”不是有效的数值".
    NumberConversionError(const std::string& text, Kind kind, const std::string& item,
                          const std::string& column);
    const std::string& text() const { return m_text; }
    Kind kind() const { return m_kind; }

  private:
    std::string m_text;
    Kind m_kind;
};

// The names of the item table's columns 1 to 3, as their headers read.
inline constexpr const char* kItemMinColumnName = "最小值";
inline constexpr const char* kItemMaxColumnName = "最大值";
inline constexpr const char* kItemStepColumnName = "步进值";

// Reads the cell `text` of the item table with `read`; a NumberConversionError it throws is
// thrown again naming the cell's item and column, and quoting the whole cell.
template <class Read>
auto readItemCell(const std::string& item, const char* column, const std::string& text,
                  Read&& read) {
    try {
        return read(text);
    } catch (const NumberConversionError& e) {
        throw NumberConversionError(text, e.kind(), item, column);
    }
}

// The whole text one finite decimal number ("." is the point, blanks around it allowed), as
// ParseStrict reads it; otherwise throws NumberConversionError.
double readDecimal(const std::string& text);

// The whole text one integer: optional sign and decimal digits, blanks around them allowed,
// within the range of int. No point, exponent or hexadecimal. Otherwise throws
// NumberConversionError.
int readInteger(const std::string& text);

}  // namespace pile
