// Strict number reading of the optimisation screen's cells.
#include "optimise/strict_number.h"

#include <climits>
#include <optional>

#include "core/pile_input.h"

namespace pile {
namespace {

// The message quotes the text and names the kind expected: 整数 for Integer, 数值 for Decimal.
std::string describe(const std::string& text, NumberConversionError::Kind kind) {
    return "“" + text + "”不是有效的" +
           (kind == NumberConversionError::Kind::Integer ? "整数" : "数值");
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

NumberConversionError::NumberConversionError(const std::string& text, Kind kind)
    : std::runtime_error(describe(text, kind)), m_text(text), m_kind(kind) {}

// The item form puts the item and column before the same description, so the message reads as in
// the header's example.
NumberConversionError::NumberConversionError(const std::string& text, Kind kind,
                                             const std::string& item, const std::string& column)
    : std::runtime_error("优化项“" + item + "”的" + column + describe(text, kind)),
      m_text(text),
      m_kind(kind) {}

double readDecimal(const std::string& text) {
    const std::optional<double> value = ParseStrict(text);
    if (!value) throw NumberConversionError(text, NumberConversionError::Kind::Decimal);
    return *value;
}

int readInteger(const std::string& text) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && isBlank(text[i])) ++i;
    bool negative = false;
    // Only one sign is taken: negative is set only for '-', and i moves past the sign either way.
    if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    const std::size_t firstDigit = i;
    long long value = 0;
    const auto refuse = [&text]() {
        return NumberConversionError(text, NumberConversionError::Kind::Integer);
    };
    for (; i < n && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        // The magnitude of INT_MIN is one more than INT_MAX; anything beyond is refused
        // before the accumulator could overflow.
        if (value > static_cast<long long>(INT_MAX) + 1) throw refuse();
    }
    // A text that is blank or only a sign has no digits and is refused; after the trailing blanks,
    // any other character leaves i short of n, so "12a" is refused too.
    const bool digits = i > firstDigit;
    while (i < n && isBlank(text[i])) ++i;
    if (!digits || i != n) throw refuse();
    if (negative) value = -value;
    // Only a negative value may reach INT_MAX + 1: "-2147483648" becomes INT_MIN, while
    // "2147483648" is refused here.
    if (value > INT_MAX) throw refuse();
    return static_cast<int>(value);
}

}  // namespace pile
