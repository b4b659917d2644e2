// Number texts of results, books and lists.
//
// Rounding is done on decimal digits, never with floating-point tricks: a value is first
// written with 15 significant digits (the decimal a person would write for that double,
// which drops the noise of the arithmetic), and that digit string is then rounded half
// away from zero, or cut down to a place, exactly once. Everything here is independent of the C
// locale (std::to_chars), so a GUI that switches the process locale changes nothing.
#include "core/number_format.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

namespace pile {
namespace detail {

// The digit characters of a Decimal, in place: at most 15 digits and a carry.
class Digits {
  public:
    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    char& operator[](std::size_t i) { return m_chars[i]; }
    char operator[](std::size_t i) const { return m_chars[i]; }
    const char* begin() const { return m_chars.data(); }
    const char* end() const { return m_chars.data() + m_size; }
    void assign(std::size_t count, char c) {
        std::fill_n(m_chars.begin(), count, c);
        m_size = count;
    }
    void assign(const char* chars, std::size_t count) {
        std::copy_n(chars, count, m_chars.begin());
        m_size = count;
    }
    void push_back(char c) { m_chars[m_size++] = c; }
    void resize(std::size_t size) { m_size = size; }  // never longer
    void prepend(char c) {
        std::copy_backward(m_chars.begin(), m_chars.begin() + m_size, m_chars.begin() + m_size + 1);
        m_chars[0] = c;
        ++m_size;
    }

  private:
    std::array<char, 20> m_chars{};
    std::size_t m_size = 0;
};

// A decimal value: (-1)^negative * 0.d0 d1 d2 ... * 10^(exponent + 1), that is, digit i has
// the place value 10^(exponent - i). digits holds no leading zero unless the value is 0.
struct Decimal {
    bool negative = false;
    Digits digits;     // '0'..'9'
    int exponent = 0;  // power of ten of digits[0]

    bool isZero() const {
        return std::all_of(digits.begin(), digits.end(), [](char c) { return c == '0'; });
    }
};

constexpr int kSignificant = 15;

// 10^0 .. 10^19, every power of ten that fits in 64 bits.
constexpr std::array<std::uint64_t, 20> kPowersOfTen = [] {
    std::array<std::uint64_t, 20> p{};
    p[0] = 1;
    for (std::size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 10;
    return p;
}();

// The first 15 significant digits of a finite, non-zero |x|, rounded to nearest, as an integer
// 10^14 <= digits < 10^15, and the power of ten of its first digit. Worked out exactly in
// 128-bit integers: |x| = m * 2^q, and digits = round(|x| * 10^k) for the k that gives 15
// digits. False, for the caller to ask to_chars, where that takes more than one multiply and
// shift (|x| outside about 1e-5 .. 1e33, a subnormal) or the value lies exactly halfway, whose
// rounding to_chars decides.
bool fifteenDigitsExact(double x, std::uint64_t& digits, int& exponent) {
    __extension__ typedef unsigned __int128 U128;  // GCC and Clang, on every target we build
    std::uint64_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    const int biased = static_cast<int>((bits >> 52) & 0x7FF);
    if (biased == 0 || biased == 0x7FF) return false;
    const std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
    const int q = biased - 1075;
    // floor(log10 |x|), or one below it: 2^e2 <= |x| < 2^(e2 + 1).
    const int e2 = biased - 1023;
    int e10 = e2 >= 0 ? (e2 * 78913) >> 18 : -((-e2 * 78913 + (1 << 18) - 1) >> 18);
    constexpr std::uint64_t kLow = 100'000'000'000'000;  // 10^14
    constexpr std::uint64_t kHigh = kLow * 10;
    // The estimate of e10 is the true one or one off it.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int k = 14 - e10;
        U128 whole;
        U128 twiceRest;  // twice the remainder, against den
        U128 den;
        if (k >= 0 && q < 0) {
            // |x| * 10^k = m * 10^k / 2^-q: a shift.
            if (k > 19 || -q > 120) return false;
            const U128 num = static_cast<U128>(m) * kPowersOfTen[static_cast<std::size_t>(k)];
            den = static_cast<U128>(1) << -q;
            whole = num >> -q;
            twiceRest = 2 * (num & (den - 1));
        } else if (k < 0) {
            // |x| / 10^-k = m * 2^q / 10^-k.
            if (-k > 19 || q > 60) return false;
            U128 num = m;
            den = kPowersOfTen[static_cast<std::size_t>(-k)];
            if (q >= 0)
                num <<= q;
            else
                den <<= -q;
            whole = num / den;
            twiceRest = 2 * (num - whole * den);
        } else {
            return false;  // never: |x| >= 2^52 has 16 digits before the point
        }
        if (whole >= kHigh) {  // a digit too many: e10 is one higher
            ++e10;
            continue;
        }
        if (whole < kLow) {
            --e10;
            continue;
        }
        if (twiceRest == den) return false;
        digits = static_cast<std::uint64_t>(whole) + (twiceRest > den ? 1 : 0);
        exponent = e10;
        if (digits == kHigh) {
            digits = kLow;
            ++exponent;
        }
        return true;
    }
    return false;
}

// The 15-significant-digit decimal of x. Non-finite input is taken as 0: the callers
// never pass it (the calculation refuses any input that would overflow), and a text such
// as "inf" must not reach a book or a list that is read back.
Decimal toDecimal(double x) {
    Decimal d;
    if (!std::isfinite(x) || x == 0.0) {
        d.digits.assign(1, '0');
        return d;
    }
    d.negative = std::signbit(x);
    std::uint64_t digits = 0;
    if (fifteenDigitsExact(x, digits, d.exponent)) {
        char buf[kSignificant];
        std::to_chars(buf, buf + kSignificant, digits);
        d.digits.assign(buf, kSignificant);
        return d;
    }
    char buf[64];
    // "d.dddddddddddddde+XX": 1 + 14 digits, read in place.
    const auto res =
        std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific, kSignificant - 1);
    const char* p = buf;
    if (*p == '-') ++p;
    const char* e = std::find(p, static_cast<const char*>(res.ptr), 'e');
    for (; p < e; ++p) {
        if (*p != '.') d.digits.push_back(*p);
    }
    int exp = 0;
    const char* expStart = e + 1;
    if (expStart < res.ptr && *expStart == '+') ++expStart;
    std::from_chars(expStart, res.ptr, exp);
    d.exponent = exp;
    return d;
}

// Adds one unit in the place of the last digit kept, carrying through nines ("1.99" -> "2.00";
// "99" -> "100" with the exponent one higher).
void addUnitInLastPlace(Decimal& d) {
    int i = static_cast<int>(d.digits.size()) - 1;
    while (i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9') {
        d.digits[static_cast<std::size_t>(i)] = '0';
        --i;
    }
    if (i >= 0) {
        ++d.digits[static_cast<std::size_t>(i)];
    } else {
        d.digits.prepend('1');
        ++d.exponent;
    }
}

// Keeps the first `keep` digits, rounding half away from zero on the next one. keep may be
// 0 or negative (the whole value lies below the rounding place).
void roundToDigits(Decimal& d, int keep) {
    const int size = static_cast<int>(d.digits.size());
    if (keep >= size) return;
    if (keep < 0) {
        d.digits.assign(1, '0');
        return;
    }
    const bool up = d.digits[static_cast<std::size_t>(keep)] >= '5';
    d.digits.resize(static_cast<std::size_t>(keep));
    if (up) addUnitInLastPlace(d);
    if (d.digits.empty()) d.digits.assign(1, '0');
}

// Cuts d down to a multiple of 10^place: the digits below that place are dropped, and a
// negative value with anything dropped moves one unit of that place further from zero, so
// that -6.97 cut to the ten below is -10, never the 0 (or the -0) of a cut toward zero.
void floorToPlace(Decimal& d, int place) {
    if (d.isZero()) return;
    const int keep = d.exponent - place + 1;
    if (keep <= 0) {
        // The whole value lies below the place.
        if (d.negative) {
            d.digits.assign(1, '1');
            d.exponent = place;
        } else {
            d.digits.assign(1, '0');
        }
        return;
    }
    if (keep >= static_cast<int>(d.digits.size())) return;
    const bool up = d.negative && std::any_of(d.digits.begin() + keep, d.digits.end(),
                                              [](char c) { return c != '0'; });
    d.digits.resize(static_cast<std::size_t>(keep));
    if (up) addUnitInLastPlace(d);
}

char digitAt(const Decimal& d, int i) {
    return (i >= 0 && i < static_cast<int>(d.digits.size())) ? d.digits[static_cast<std::size_t>(i)]
                                                             : '0';
}

// Writes d, already rounded, with exactly n decimals, or in exponent form with p
// significant digits ("1.234568E+07") when the integer part needs more than p digits.
std::string write(const Decimal& d, int p, int n) {
    // Sign, 15 digits, the point and 40 decimals at most.
    std::array<char, 64> buf;
    std::size_t size = 0;
    const auto put = [&](char c) { buf[size++] = c; };
    if (d.isZero()) {
        put('0');
        if (n > 0) {
            put('.');
            for (int j = 0; j < n; ++j) put('0');
        }
        return std::string(buf.data(), size);
    }
    if (d.negative) put('-');
    const int intDigits = d.exponent >= 0 ? d.exponent + 1 : 1;
    if (intDigits > p) {
        put(digitAt(d, 0));
        if (p > 1) {
            put('.');
            for (int i = 1; i < p; ++i) put(digitAt(d, i));
        }
        put('E');
        put(d.exponent < 0 ? '-' : '+');
        const int mag = d.exponent < 0 ? -d.exponent : d.exponent;
        if (mag < 10) put('0');
        const auto written = std::to_chars(buf.data() + size, buf.data() + buf.size(), mag);
        return std::string(buf.data(), written.ptr);
    }
    if (d.exponent >= 0) {
        for (int i = 0; i <= d.exponent; ++i) put(digitAt(d, i));
    } else {
        put('0');
    }
    if (n > 0) {
        put('.');
        for (int j = 1; j <= n; ++j) put(digitAt(d, d.exponent + j));
    }
    return std::string(buf.data(), size);
}

std::string formatDecimal(Decimal d, int p, int n) {
    p = std::clamp(p, 1, kSignificant);
    n = std::clamp(n, 0, 40);
    // The tighter of p significant digits and n decimals: digit i survives the decimal
    // limit while exponent - i >= -n.
    const int byDecimals = d.exponent + n + 1;
    roundToDigits(d, std::min(p, byDecimals));
    return write(d, p, n);
}

// formatDecimal(toDecimal(x), p, n) straight from the 15 digits as an integer, for the texts
// a search writes by the thousand: false where the rounding leaves no digit or the text takes
// the exponent form, which the digit string does.
bool formatFixedFast(double x, int p, int n, std::string& result) {
    std::uint64_t digits = 0;
    int exponent = 0;
    if (!std::isfinite(x) || x == 0 || !fifteenDigitsExact(x, digits, exponent)) return false;
    p = std::clamp(p, 1, kSignificant);
    n = std::clamp(n, 0, 40);
    const int keep = std::min(p, exponent + n + 1);
    if (keep < 1) return false;
    // Half away from zero on the first digit dropped.
    std::uint64_t kept = digits;
    if (keep < kSignificant) {
        const std::uint64_t unit = kPowersOfTen[static_cast<std::size_t>(kSignificant - keep)];
        kept = digits / unit + (digits % unit >= unit / 2 ? 1 : 0);
    }
    char text[24];
    const auto written = std::to_chars(text, text + sizeof text, kept);
    const int count = static_cast<int>(written.ptr - text);  // keep, or keep + 1 after a carry
    const int first = exponent + (count - keep);             // the place of text[0]
    if ((first >= 0 ? first + 1 : 1) > p) return false;
    // Sign, the places first .. 0 (or a lone 0), and n decimals: the digits of `text` where
    // they fall, zeros elsewhere.
    std::array<char, 64> buf;
    char* out = buf.data();
    if (x < 0) *out++ = '-';
    const int intPlaces = first >= 0 ? first + 1 : 0;
    const int intDigits = std::min(count, intPlaces);
    out = std::copy_n(text, intDigits, out);
    out = std::fill_n(out, intPlaces - intDigits, '0');
    if (intPlaces == 0) *out++ = '0';
    if (n > 0) {
        *out++ = '.';
        // Decimal j (1..n) has the place -j: text[first + j] where that is a digit of text.
        const int leadingZeros = std::min(n, first < -1 ? -first - 1 : 0);
        out = std::fill_n(out, leadingZeros, '0');
        const int from = first + leadingZeros + 1;  // the index in text of the next decimal
        const int fromText = std::clamp(count - from, 0, n - leadingZeros);
        out = std::copy_n(text + from, fromText, out);
        out = std::fill_n(out, n - leadingZeros - fromText, '0');
    }
    result.assign(buf.data(), static_cast<std::size_t>(out - buf.data()));
    return true;
}

std::string formatFixedByDigits(double x, int p, int n) {
    return formatDecimal(toDecimal(x), p, n);
}

}  // namespace detail

std::string FormatFixed(double x, int p, int n) {
    std::string out;
    if (detail::formatFixedFast(x, p, n, out)) return out;
    return detail::formatFixedByDigits(x, p, n);
}

std::string FormatResult(double x, RoundingMode mode, int p) {
    switch (mode) {
        case RoundingMode::TwoDecimals:
            return FormatFixed(x, p, 2);
        case RoundingMode::OneDecimal:
            return FormatFixed(x, p, 1);
        case RoundingMode::Units:
            return FormatFixed(x, p, 0);
        case RoundingMode::Tens:
        case RoundingMode::Hundreds: {
            detail::Decimal d = detail::toDecimal(x);
            detail::floorToPlace(d, mode == RoundingMode::Tens ? 1 : 2);
            return detail::formatDecimal(d, p, 0);
        }
    }
    return FormatFixed(x, p, 0);
}

namespace {

int significantDigits(ShownOn on) { return on == ShownOn::Screen ? 7 : 10; }

}  // namespace

std::string RaText(double ra, RoundingMode mode, ShownOn on) {
    return FormatResult(ra, mode, significantDigits(on));
}

std::string RcText(double rc, RoundingMode mode, ShownOn on) {
    return FormatResult(rc, mode, significantDigits(on));
}

std::string QgnText(double qgn, RoundingMode mode, ShownOn on) {
    return FormatResult(qgn, mode, significantDigits(on));
}

std::string NkLimitText(double nkLimit, RoundingMode mode, ShownOn on) {
    return FormatResult(nkLimit, mode, significantDigits(on));
}

std::string NLimitText(double nLimit, RoundingMode mode, ShownOn on) {
    return FormatResult(nLimit, mode, significantDigits(on));
}

std::string ZetaText(double zeta, ShownOn on) {
    return FormatFixed(zeta, on == ShownOn::Screen ? 7 : 5, 4);
}

double FifteenDigits(double x) {
    if (!std::isfinite(x)) return 0;
    if (x == 0) return x;
    std::uint64_t digits = 0;
    int exponent = 0;
    if (detail::fifteenDigitsExact(x, digits, exponent)) {
        // digits * 10^(exponent - 14) in one correctly rounded operation: both operands are
        // exact doubles (digits < 2^53, and every power of ten up to 10^22 is one).
        const int scale = exponent - 14;
        if (scale >= -22 && scale <= 22) {
            const auto& powers = detail::kExactPowersOfTen;
            const double d = static_cast<double>(digits);
            const double y = scale >= 0 ? d * powers[static_cast<std::size_t>(scale)]
                                        : d / powers[static_cast<std::size_t>(-scale)];
            return std::signbit(x) ? -y : y;
        }
    }
    // "d.dddddddddddddde+XX" and back. Locale-free.
    char buf[40];
    const auto written = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific,
                                       detail::kSignificant - 1);
    double y = 0;
    std::from_chars(buf, written.ptr, y, std::chars_format::scientific);
    return y;
}

std::string FormatGeneral(double x) {
    if (!std::isfinite(x) || x == 0.0) return "0";
    char buf[64];
    auto res =
        std::to_chars(buf, buf + sizeof buf, x, std::chars_format::general, detail::kSignificant);
    std::string s(buf, res.ptr);
    // Exponent form, when %g chooses it, in the same spelling as FormatFixed: "1.5E+20".
    const std::size_t e = s.find('e');
    if (e != std::string::npos) s[e] = 'E';
    return s;
}

}  // namespace pile
