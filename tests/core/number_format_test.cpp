// Tests of the number texts: fixed-point results with significant-digit and decimal
// limits, the rounding modes of the result fields, and the general text of a size.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "core/number_format.h"
#include "core/pile_input.h"

namespace pile {
namespace {

// One row of a FormatFixed table: the value, the most significant digits p, the most decimals n,
// and the exact text expected.
struct FixedCase {
    const char* name;
    double x;
    int p;
    int n;
    const char* expected;
};

// The value is rounded a single time, half away from zero, to whichever of p significant digits or
// n decimals keeps fewer places, then padded with zeros to n decimals. For 12.3456 at p 3, n 2,
// three digits leave one decimal, so 12.3 is written as 12.30. Rounding starts from the value's
// fifteen significant digits, so 1.005 and 14478.749999999998, whose doubles lie just below the
// tie, still round up.
TEST(FormatFixed, RoundsOnceAtTheTighterLimit) {
    const FixedCase cases[] = {
        {"ra two decimals", 8410.3053, 7, 2, "8410.31"},
        {"zeta four decimals", 0.856667, 7, 4, "0.8567"},
        {"trailing zeros kept", 0.7, 3, 2, "0.70"},
        {"area in square metres", 785398.16 / 1000000, 6, 2, "0.79"},
        {"half away from zero", 8419.5, 7, 0, "8420"},
        {"binary 0.125 rounds up", 0.125, 7, 2, "0.13"},
        {"typed 1.005 rounds up", 1.005, 7, 2, "1.01"},
        {"exact 14478.75", 14478.75, 7, 1, "14478.8"},
        {"14478.75 computed in doubles", 14478.749999999998, 7, 1, "14478.8"},
        {"arithmetic noise dropped", 0.1 + 0.2, 10, 2, "0.30"},
        {"negative half away from zero", -8419.5, 7, 0, "-8420"},
        {"negative decimals", -2.345, 7, 2, "-2.35"},
        {"carry into a new digit", 9.999, 7, 2, "10.00"},
        {"carry with one decimal", 99.95, 7, 1, "100.0"},
        {"significant digits tighter", 12.3456, 3, 2, "12.30"},
        {"significant digits tighter, small value", 0.123456, 3, 5, "0.12300"},
        {"below half of the last decimal", 0.00049, 7, 3, "0.000"},
        {"exactly half of the last decimal", 0.0005, 7, 3, "0.001"},
        {"far below the last decimal", 1e-7, 7, 2, "0.00"},
        {"zero", 0.0, 7, 2, "0.00"},
        {"integer with no decimals", 7862.0, 7, 0, "7862"},
        {"books precision keeps eight digits", 12345678.9, 10, 0, "12345679"},
        {"books precision two decimals", 12345678.9, 10, 2, "12345678.90"},
    };
    // SCOPED_TRACE names the failing row, since every row shares one EXPECT_EQ.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FormatFixed(c.x, c.p, c.n), c.expected);
    }
}

// When the rounded integer part needs more than p digits, the text switches to a mantissa of p
// significant digits with an upper-case E and a signed exponent of at least two digits, and n no
// longer counts. The choice is made after rounding: 9999999.6 at p 7 becomes 10000000, eight
// digits, so it is written 1.000000E+07, while 9999999.4 stays 9999999.
TEST(FormatFixed, ExponentFormWhenTheIntegerPartNeedsMoreThanPDigits) {
    const FixedCase cases[] = {
        {"eight integer digits at p 7", 12345678.9, 7, 0, "1.234568E+07"},
        {"decimals ignored in exponent form", 12345678.9, 7, 2, "1.234568E+07"},
        {"chosen after rounding", 9999999.6, 7, 0, "1.000000E+07"},
        {"seven digits stay fixed", 9999999.4, 7, 0, "9999999"},
        {"negative", -12345678.9, 7, 0, "-1.234568E+07"},
        {"three-digit exponent", 1e300, 7, 0, "1.000000E+300"},
        {"one significant digit", 123.0, 1, 0, "1E+02"},
        {"decimals kept but integer too long", 1234.5678, 3, 2, "1.23E+03"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FormatFixed(c.x, c.p, c.n), c.expected);
    }
}

// A value that rounds to zero loses its sign, and infinities and NaN are written as zero with the
// requested count of decimals.
TEST(FormatFixed, NeverWritesNegativeZeroOrNonFiniteText) {
    const FixedCase cases[] = {
        {"small negative to two decimals", -0.001, 7, 2, "0.00"},
        {"small negative to units", -0.4, 7, 0, "0"},
        {"negative zero", -0.0, 7, 2, "0.00"},
        {"infinity written as zero", std::numeric_limits<double>::infinity(), 7, 2, "0.00"},
        {"minus infinity", -std::numeric_limits<double>::infinity(), 7, 0, "0"},
        {"nan written as zero", std::numeric_limits<double>::quiet_NaN(), 7, 1, "0.0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FormatFixed(c.x, c.p, c.n), c.expected);
    }
}

// One row of a FormatResult table: the value, the rounding mode of the result field, the precision
// p and the expected text.
struct ResultCase {
    const char* name;
    double x;
    RoundingMode mode;
    int p;
    const char* expected;
};

// Decimal and unit modes round half away from zero; Tens and Hundreds go down to the multiple
// below, so a positive 8419.96 gives 8410 and -8419.9 gives -8420. Fifteen digits are taken first,
// so 16249.999999999998 counts as 16250 and stays 16250 in tens. The p limit then applies to the
// cut value: 99999999.9 in tens is 99999990, eight digits at p 7, hence exponent form.
TEST(FormatResult, AppliesTheRoundingMode) {
    using M = RoundingMode;
    const ResultCase cases[] = {
        {"8410.3053 two decimals", 8410.3053, M::TwoDecimals, 7, "8410.31"},
        {"8410.3053 one decimal", 8410.3053, M::OneDecimal, 7, "8410.3"},
        {"8410.3053 units", 8410.3053, M::Units, 7, "8410"},
        {"8410.3053 tens", 8410.3053, M::Tens, 7, "8410"},
        {"8410.3053 hundreds", 8410.3053, M::Hundreds, 7, "8400"},
        {"8419.96 one decimal", 8419.96, M::OneDecimal, 7, "8420.0"},
        {"8419.96 units", 8419.96, M::Units, 7, "8420"},
        {"8419.96 tens", 8419.96, M::Tens, 7, "8410"},
        {"8419.96 hundreds", 8419.96, M::Hundreds, 7, "8400"},
        {"8419.9 tens truncates", 8419.9, M::Tens, 7, "8410"},
        {"8419.5 units rounds up", 8419.5, M::Units, 7, "8420"},
        {"95.4 hundreds", 95.4, M::Hundreds, 7, "0"},
        {"95.4 tens", 95.4, M::Tens, 7, "90"},
        {"16250 computed in doubles, tens", 16249.999999999998, M::Tens, 7, "16250"},
        {"16250 computed in doubles, hundreds", 16249.999999999998, M::Hundreds, 10, "16200"},
        // A negative limit is cut down too, away from zero: never to a safer-looking value.
        {"negative tens", -8419.9, M::Tens, 7, "-8420"},
        {"negative below ten", -6.97, M::Tens, 7, "-10"},
        {"negative below a hundred", -95.4, M::Hundreds, 7, "-100"},
        {"negative hundreds", -7285.1, M::Hundreds, 7, "-7300"},
        {"negative exact multiple stays", -7300.0, M::Hundreds, 7, "-7300"},
        {"negative carries into a new digit", -995.0, M::Tens, 7, "-1000"},
        {"negative noise below the place", -8410.000000000002, M::Tens, 7, "-8410"},
        {"zero", 0.0, M::Hundreds, 7, "0"},
        {"negative zero", -0.0, M::Tens, 7, "0"},
        {"screen exponent form", 12345678.9, M::Units, 7, "1.234568E+07"},
        {"books fixed form", 12345678.9, M::Units, 10, "12345679"},
        {"tens then exponent form", 99999999.9, M::Tens, 7, "9.999999E+07"},
        {"tens then rounding to p digits", 123456789.0, M::Tens, 7, "1.234568E+08"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FormatResult(c.x, c.mode, c.p), c.expected);
    }
}

// Up to fifteen significant digits with trailing zeros dropped; small and large values go to
// exponent form as in the rows, and negative zero and infinity are written "0".
TEST(FormatGeneral, ShortestTextWithFifteenDigits) {
    struct Case {
        const char* name;
        double x;
        const char* expected;
    };
    const Case cases[] = {
        {"integer", 1200, "1200"},
        {"one decimal", 1250.5, "1250.5"},
        {"noise dropped", 0.1 + 0.2, "0.3"},
        {"fifteen digits", 123456789012.345, "123456789012.345"},
        {"small fixed", 0.0001, "0.0001"},
        {"small exponent", 1e-5, "1E-05"},
        {"large exponent", 1.5e20, "1.5E+20"},
        {"many digits rounded", 123456789012345678.0, "1.23456789012346E+17"},
        {"negative", -12.5, "-12.5"},
        {"negative zero", -0.0, "0"},
        {"infinity", std::numeric_limits<double>::infinity(), "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FormatGeneral(c.x), c.expected);
    }
}

// ParseLenient must turn each text back into the exact double it came from.
TEST(FormatGeneral, ReadsBackToTheSameValue) {
    // The rewritten rectangle sides are read again by the next computation.
    for (double x : {1200.0, 1250.5, 1.5e20, 1e-5, 0.3, 987654.321}) {
        SCOPED_TRACE(x);
        EXPECT_EQ(ParseLenient(FormatGeneral(x)), x);
    }
}

// Every number text starts from the 15 significant digits of the double, rounded to nearest
// with ties to even as the C library's printf rounds them. printf is the reference here, over
// random doubles of every magnitude, the neighbours of the powers of ten and exact ties.
TEST(FifteenDigits, AgreesWithPrintf) {
    // Values to check, gathered first and compared in one pass below.
    std::vector<double> xs;
    // Each power of ten from 1e-30 to 1e30, its two neighbouring doubles, and values just under
    // ten times it, where rounding to fifteen digits may carry into a new leading digit.
    for (int k = -30; k <= 30; ++k) {
        const double p = std::pow(10.0, k);
        for (double x : {p, std::nextafter(p, 0.0), std::nextafter(p, 2 * p), 9.999999999999995 * p,
                         9.9999999999999949 * p})
            xs.push_back(x);
    }
    // Fixed values: ties at the fifteenth digit, such as 100000000000000.5 going down to the even
    // 100000000000000 and 100000000000001.5 up to 100000000000002, a sum with arithmetic noise,
    // and values at the ends of the double range.
    for (double x :
         {100000000000000.5, 100000000000001.5, 999999999999999.5, 0.1 + 0.2, 14478.749999999998,
          1e-5, 4.9e-324, 2.2250738585072014e-308, 1.7976931348623157e308, 4503599627370496.0,
          9007199254740993.0, 123456789012345678.0})
        xs.push_back(x);
    // A fixed seed keeps the same values on every run, so a failure can be repeated.
    std::mt19937_64 random(20261211);
    for (int i = 0; i < 100000; ++i) {
        // Any finite double, and doubles between 1e-7 and 1e22 where the results lie.
        std::uint64_t bits = random();
        double x;
        // The 64 random bits taken as a double reach every exponent; NaN and infinities are
        // skipped.
        std::memcpy(&x, &bits, sizeof x);
        if (std::isfinite(x)) xs.push_back(x);
        // A second value per round lies between 1e-7 and 1e22, alternately positive and negative.
        const double exponent = std::uniform_real_distribution<double>(-7, 22)(random);
        xs.push_back(std::pow(10.0, exponent) * (i % 2 ? 1 : -1));
    }
    for (double x : xs) {
        char text[64];
        // %.14e writes one digit before the point and fourteen after, fifteen significant digits
        // rounded by the C library; strtod reads that text back as the reference double.
        std::snprintf(text, sizeof text, "%.14e", x);
        const double expected = std::strtod(text, nullptr);
        if (!std::isfinite(expected)) continue;  // the largest doubles round up past the range
        ASSERT_EQ(FifteenDigits(x), expected) << text;
        // The digits of the texts: those FormatFixed writes are printf's.
        const int exponent = std::atoi(std::strchr(text, 'e') + 1);
        if (x == 0 || exponent < -5 || exponent > 14) continue;
        std::string digits;
        for (const char* c = text; *c != 'e'; ++c)
            if (*c >= '0' && *c <= '9') digits += *c;
        std::string written;
        // Only digits are kept, skipping the minus sign, the point and the zeros before the first
        // significant digit, so 0.000123 gives 123.
        for (char c : FormatFixed(x, 15, 30))
            if (c >= '0' && c <= '9' && !(written.empty() && c == '0')) written += c;
        while (!digits.empty() && digits.back() == '0') digits.pop_back();
        while (!written.empty() && written.back() == '0') written.pop_back();
        ASSERT_EQ(written, digits) << text;
    }
}

// The texts are made straight from the digits as an integer where that is quick, and through
// the digit string otherwise; both ways agree on every value, precision and count of decimals.
TEST(FormatFixed, TheQuickWayAgreesWithTheDigitString) {
    std::mt19937_64 random(11);
    // Fixed values at ties, carries and the edges of the magnitudes come first.
    std::vector<double> xs = {0.5,  0.05,    0.0049999,         9.5,         99.95,  999999.5,
                              1e-7, 1e14,    123456789012345.0, 9.9999995e6, -0.004, -2.345,
                              1e22, 1.5e-12, 8410.3053};
    // Random magnitudes from 1e-9 to 1e18, one value in three negative, each with a twin rounded
    // to three decimals plus 0.0005 so that a 5 falls in the fourth decimal.
    for (int i = 0; i < 20000; ++i) {
        const double exponent = std::uniform_real_distribution<double>(-9, 18)(random);
        const double x = std::pow(10.0, exponent) * (i % 3 ? 1 : -1);
        xs.push_back(x);
        // Values ending on a 5 where the rounding falls.
        xs.push_back(std::round(x * 1000) / 1000 + 0.0005);
    }
    // Each value is checked at five precisions and six counts of decimals, 40 decimals included,
    // against detail::formatFixedByDigits.
    for (double x : xs)
        for (int p : {1, 3, 7, 10, 15})
            for (int n : {0, 1, 2, 4, 7, 40})
                ASSERT_EQ(FormatFixed(x, p, n), detail::formatFixedByDigits(x, p, n))
                    << x << " p " << p << " n " << n;
}

}  // namespace
}  // namespace pile
