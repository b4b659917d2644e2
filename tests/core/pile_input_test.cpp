// Tests of the number conversions and of reading the input screen into a PileInput: the
// ordered checks with their messages and fields, the socket depth and the rectangle side
// ordering.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <variant>

#include "core/field_text.h"
#include "core/pile_calc.h"
#include "core/pile_input.h"

namespace pile {
namespace {

// ParseLenient reads the longest decimal number at the start of the text, after blanks and tabs,
// and ignores the rest; a text with no number, a number beyond the double range, and inf or nan
// all read as 0. An exponent letter with no digits after it is left out, so "1e" is 1, and "0x10"
// stops after its 0.
TEST(ParseLenient, ReadsTheLeadingNumberAndNeverFails) {
    struct Case {
        const char* name;
        std::string text;
        double expected;
    };
    const Case cases[] = {
        {"plain", "1000", 1000},
        {"leading blanks", "  \t12", 12},
        {"unit after the number", "1000mm", 1000},
        {"empty", "", 0},
        {"blanks only", "   ", 0},
        {"letters", "abc", 0},
        {"leading point", ".5", 0.5},
        {"signed leading point", "-.5", -0.5},
        {"plus sign", "+3", 3},
        {"trailing point", "5.", 5},
        {"exponent", "1e3", 1000},
        {"upper-case exponent with sign", "2.5E-1", 0.25},
        {"exponent without digits is left out", "1e", 1},
        {"signed exponent without digits", "1e+", 1},
        {"letters after an exponent", "1.5e2x", 150},
        {"comma is not a decimal point", "1,5", 1},
        {"blank inside", "12 34", 12},
        {"overflow gives 0", "1e999", 0},
        {"negative overflow gives 0", "-1e999", 0},
        {"huge exponent gives 0", "1e99999999999999999999", 0},
        {"long mantissa overflows", "1" + std::string(400, '0'), 0},
        {"underflow gives 0", "1e-999", 0},
        {"zero with huge exponent", "0e99999999999", 0},
        {"infinity refused", "inf", 0},
        {"nan refused", "nan", 0},
        {"hexadecimal reads the leading 0", "0x10", 0},
        {"lone point", ".", 0},
        {"lone sign", "-", 0},
        {"full-width digits are not digits", "１２", 0},
        {"long mantissa", "123456789012345678901234567890", 1.2345678901234568e29},
        {"leading zeros", "000012.50", 12.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ParseLenient(c.text), c.expected);
    }
    // The result is never negative zero: "-0" and a negative value too small for a double both
    // give +0.
    EXPECT_FALSE(std::signbit(ParseLenient("-0")));
    EXPECT_FALSE(std::signbit(ParseLenient("-1e-999")));
}

// ParseStrict takes the whole text, blanks allowed only around it, as one finite decimal number,
// or gives nullopt. Unlike ParseLenient, an overflow is refused rather than read as 0, while an
// underflow is still 0.
TEST(ParseStrict, AcceptsOnlyAWholeFiniteDecimalNumber) {
    struct Case {
        const char* name;
        const char* text;
        std::optional<double> expected;
    };
    const Case cases[] = {
        {"plain", "12", 12},
        {"blanks around", " 12\t ", 12},
        {"leading point", ".5", 0.5},
        {"trailing point", "5.", 5},
        {"exponent", "1e3", 1000},
        {"negative", "-5", -5},
        {"negative zero is zero", "-0", 0},
        {"underflow is zero", "1e-999", 0},
        {"overflow", "1e999", std::nullopt},
        {"infinity", "inf", std::nullopt},
        {"infinity spelled out", "Infinity", std::nullopt},
        {"nan", "nan", std::nullopt},
        {"hexadecimal", "0x10", std::nullopt},
        {"unit letters", "1000mm", std::nullopt},
        {"empty", "", std::nullopt},
        {"blank", " ", std::nullopt},
        {"exponent without digits", "1e", std::nullopt},
        {"comma", "1,5", std::nullopt},
        {"double sign", "--1", std::nullopt},
        {"mixed signs", "+-1", std::nullopt},
        {"two numbers", "1 2", std::nullopt},
        {"lone point", ".", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ParseStrict(c.text), c.expected);
    }
    // Negative zero again comes back as +0.
    EXPECT_FALSE(std::signbit(*ParseStrict("-0")));
}

// The default screen with the given changes.
InputTexts screen(SectionType section, std::string dd, std::string tyzd, std::string hr) {
    InputTexts t;
    t.section = section;
    t.dd = std::move(dd);
    t.tyzd = std::move(tyzd);
    t.hr = std::move(hr);
    return t;
}

// A comma or a thousands separator right after the number of a size or rock field would
// otherwise read "1,000" or "1 200" as 1 mm.
TEST(ParseFieldNumber, ANumberFollowedByASeparatorAndADigitIsNotANumber) {
    struct Case {
        std::string text;
        double expected;
    };
    const Case cases[] = {
        {"1,000", 0},
        {"25,5", 0},
        {"1，000", 0},
        {" 2,5MPa", 0},
        {"1000mm", 1000},
        {"1000,", 1000},
        {"1000, 5", 1000},
        {"1000，", 1000},
        {"1500", 1500},
        {"abc", 0},
        {".5", 0.5},
        {"1e3,5", 0},
        // Thousands separators: a blank, "_", "'" or "’", then a digit.
        {"1 200", 0},
        {"2 5", 0},
        {"1\t200", 0},
        {"1\u3000200", 0},
        {"1_200", 0},
        {"1'200", 0},
        {"1\u2019200", 0},
        {"-1 200.5", 0},
        {"1200 mm", 1200},
        {"1200\u3000mm", 1200},
        {"1200 ", 1200},
        {"1200_", 1200},
        {"1200'", 1200},
        {"1200 _5", 1200},
        // A text no field holds is no number either, whatever it begins with.
        {"1200\uFFFE", 0},
        {"1200\uFFFF", 0},
        {"1200\uFDD0", 0},
        {"1200\U0010FFFF", 0},
        {"1200\xED\xA0\x80", 0},  // a surrogate, which UTF-8 cannot hold
        {"1200\xC0\xAF", 0},      // an overlong "/"
        {"1200\xFF", 0},
        {"1200\x01", 0},
        {"1200\n", 0},
        {"1200\u2028", 0},
        {"1200\t", 1200},  // a tab is a blank
        {"1200\uFFFD", 1200},
        {"1200" + std::string(60, ' '), 1200},
        {"1200" + std::string(61, ' '), 0},
        {"1200" + std::string(300000, 'm'), 0},
        {std::string(30, '0') + "1200" + std::string(30, ' '), 1200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseFieldNumber(c.text), c.expected);
    }
    // Compute refuses such a field with the field's own check.
    for (const char* dd : {"1,000", "1 200", "1200\uFFFE"}) {
        SCOPED_TRACE(dd);
        InputTexts texts;
        texts.dd = dd;
        auto read = ReadPileInput(texts);
        ASSERT_TRUE(std::holds_alternative<Rejection>(read));
        EXPECT_EQ(std::get<Rejection>(read).message, "桩身直径数据有错");
    }
}

// Every field Compute reads refuses a text that no field holds, with its own check, even where
// the reading would stop before the fault (the depth ignores what follows its letter).
TEST(ReadPileInput, RefusesATextNoFieldHolds) {
    using S = SectionType;
    // 61 blanks: with the other characters in each row ("1000", "500" and a blank, "24" and two
    // blanks) a text is 65 characters, one past the 64 a field holds.
    const std::string long65 = std::string(61, ' ');
    // One field under test: the section and rock mode under which it is read, a pointer to the
    // InputTexts member to overwrite, its text and the expected message.
    struct Case {
        const char* name;
        S section;
        RockStrengthMode mode;
        std::string InputTexts::*field;
        std::string text;
        const char* message;  // "" when accepted
    };
    // The depth reading stops at its letter, yet 300000 letters or a noncharacter after it are
    // refused, while "1.0d" and 60 letters, 64 characters in all, pass.
    const Case cases[] = {
        {"d", S::Circle, RockStrengthMode::Frk, &InputTexts::dd, "1000" + long65,
         "桩身直径数据有错"},
        {"a", S::Rectangle, RockStrengthMode::Frk, &InputTexts::dd, "2000\uFFFF",
         "矩形长边尺寸数据有错"},
        {"c", S::Ellipse, RockStrengthMode::Frk, &InputTexts::tyzd, "500" + long65 + " ",
         "椭圆直段长度数据有错"},
        {"b", S::Rectangle, RockStrengthMode::Frk, &InputTexts::tyzd, "1000 000",
         "矩形短边尺寸数据有错"},
        {"hr after the letter", S::Circle, RockStrengthMode::Frk, &InputTexts::hr,
         "1.0d" + std::string(300000, 'x'), "嵌岩深度数据有错"},
        {"hr noncharacter after the letter", S::Circle, RockStrengthMode::Frk, &InputTexts::hr,
         "1.0d\uFFFE", "嵌岩深度数据有错"},
        {"hr of 64 characters", S::Circle, RockStrengthMode::Frk, &InputTexts::hr,
         "1.0d" + std::string(60, 'x'), ""},
        {"frk", S::Circle, RockStrengthMode::Frk, &InputTexts::frk, "25\uFFFE",
         "岩石单轴抗压强度值有错"},
        {"frk with a separator", S::Circle, RockStrengthMode::Frk, &InputTexts::frk, "2 5",
         "岩石单轴抗压强度值有错"},
        {"fuk", S::Circle, RockStrengthMode::Fuk, &InputTexts::fuk, "24" + long65 + "  ",
         "桩端地基极限承载力值有错"},
        {"a unit after a blank", S::Circle, RockStrengthMode::Frk, &InputTexts::dd, "1200 mm", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InputTexts texts;
        texts.section = c.section;
        texts.mode = c.mode;
        // Valid texts for the section come first: the rectangle's 2000 over 1000 gives b/a 0.5, an
        // ellipse's 1000 over 1000 gives c/d 1.0, the circle's second size is unused, and the
        // depth letter matches the section, so only the overwritten field can cause a refusal.
        texts.dd = c.section == S::Rectangle ? "2000" : "1000";
        texts.tyzd = c.section == S::Circle ? "0" : "1000";
        texts.hr = c.section == S::Rectangle ? "1.0b" : "1.0d";
        // Pointer-to-member assignment puts the case text into the chosen field.
        texts.*c.field = c.text;
        // The rock parameter is checked with the computation.
        std::string refused;
        // frk and fuk are only read by ReadPileInput, so an accepted input goes on to ComputePile,
        // where their check lies; refused stays empty only if both steps accept.
        const auto read = ReadPileInput(texts);
        if (const auto* r = std::get_if<Rejection>(&read)) {
            refused = r->message;
        } else {
            const auto computed = ComputePile(std::get<PileInput>(read));
            if (const auto* r2 = std::get_if<Rejection>(&computed)) refused = r2->message;
        }
        EXPECT_EQ(refused, c.message);
    }
}

// FindTextFault checks a text against a limit counted in characters, not bytes: a control
// character (C0, DEL, C1 and the line and paragraph separators) and a noncharacter or malformed
// UTF-8 sequence are reported as such, and a longer text as TooLong. The character faults are
// reported ahead of the length, as the last row shows with 101 characters.
TEST(FindTextFault, ControlCharactersNoncharactersAndLength) {
    using F = TextFault;
    struct Case {
        const char* name;
        std::string text;
        F expected;
    };
    // Sixty-four Chinese characters of three UTF-8 bytes each: 192 bytes but exactly at the limit.
    const std::string chinese64 = [] {
        std::string t;
        for (int i = 0; i < 64; ++i) t += "桩";
        return t;
    }();
    const Case cases[] = {
        {"plain", "1.5d", F::None},
        {"empty", "", F::None},
        {"Chinese and symbols", "四十六 ζr ≤ ▲ 😀", F::None},
        {"replacement character", "\uFFFD", F::None},
        {"last before the noncharacter block", "\uFDCF", F::None},
        {"noncharacter block start", "\uFDD0", F::NotACharacter},
        {"noncharacter block end", "\uFDEF", F::NotACharacter},
        {"after the noncharacter block", "\uFDF0", F::None},
        {"U+FFFE", "1\uFFFE", F::NotACharacter},
        {"U+FFFF", "\uFFFF1", F::NotACharacter},
        {"U+1FFFE", "\U0001FFFE", F::NotACharacter},
        {"U+10FFFF", "\U0010FFFF", F::NotACharacter},
        {"U+10FFFD", "\U0010FFFD", F::None},
        {"last before the surrogates", "\uD7FF", F::None},
        {"a surrogate in UTF-8", "\xED\xA0\x80", F::NotACharacter},
        {"past U+10FFFF", "\xF4\x90\x80\x80", F::NotACharacter},
        {"overlong", "\xE0\x80\xAF", F::NotACharacter},
        {"truncated", "1\xE6\xA1", F::NotACharacter},
        {"stray continuation byte", "\x80", F::NotACharacter},
        {"NUL", std::string("1\0", 2), F::ControlCharacter},
        {"tab", "1\t2", F::ControlCharacter},
        {"line feed", "1\n", F::ControlCharacter},
        {"DEL", "\x7F", F::ControlCharacter},
        {"C1 control", "\u0085", F::ControlCharacter},
        {"line separator", "\u2029", F::ControlCharacter},
        {"64 characters", chinese64, F::None},
        {"65 characters", chinese64 + "1", F::TooLong},
        {"a fault before the length", std::string(100, '1') + "\uFFFF", F::NotACharacter},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FindTextFault(c.text, 64), c.expected);
    }
    // The number readings take a tab for a blank.
    EXPECT_EQ(FindTextFault("\t12", 64, true), F::None);
    EXPECT_EQ(FindTextFault("\n12", 64, true), F::ControlCharacter);
    // IsTypedText accepts the three-character "\t12" at a limit of 3 and refuses the
    // four-character "\t12 ".
    EXPECT_TRUE(IsTypedText("\t12", 3));
    EXPECT_FALSE(IsTypedText("\t12 ", 3));
}

// With no changes the screen is a circle of 1000 mm with depth "1.0d", read as 1.0 times the
// diameter, 1000. The grade and process indexes are 1, naming the second entry of GradeItems and
// of the circle's Frk process list.
TEST(ReadPileInput, DefaultScreen) {
    InputTexts t;
    const auto result = ReadPileInput(t);
    ASSERT_TRUE(std::holds_alternative<PileInput>(result));
    const PileInput& in = std::get<PileInput>(result);
    EXPECT_EQ(in.section, SectionType::Circle);
    EXPECT_EQ(in.size1, 1000);
    EXPECT_EQ(in.size2, 0);
    EXPECT_EQ(in.hr, 1000);
    EXPECT_TRUE(in.depthIsMultiple);
    EXPECT_EQ(in.gradeIndex, 1);
    EXPECT_EQ(in.gradeText, "C30");
    EXPECT_EQ(in.process, 1);
    EXPECT_EQ(in.processText, "泥浆护壁成桩");
    EXPECT_EQ(in.mode, RockStrengthMode::Frk);
    EXPECT_EQ(in.frk, 25);
    EXPECT_EQ(in.fuk, 24);
    EXPECT_FALSE(in.slopeConditionMet);
    EXPECT_EQ(in.sizeText1, "1000");
    EXPECT_EQ(in.sizeText2, "0");
    EXPECT_EQ(in.depthText, "1.0d");
}

// A number followed by the section's letter, d for circles and ellipses and b for rectangles, is a
// multiple of that size, so "2.5d" on a 1200 diameter gives 3000; a bare number is millimetres.
// Only the first letter counts and anything after it is ignored, while a negative value, no
// number, the other section's letter, an upper-case letter or a product beyond the double range
// (1e10 × 1e300) is refused.
TEST(ReadPileInput, SocketDepth) {
    using S = SectionType;
    struct Case {
        const char* name;
        S section;
        const char* dd;
        const char* tyzd;
        const char* hr;
        std::optional<double> expectedHr;  // nullopt: "嵌岩深度数据有错"
        bool multiple;
    };
    const Case cases[] = {
        {"multiple of d", S::Circle, "1200", "0", "2.5d", 3000, true},
        {"millimetres", S::Circle, "1200", "0", "3000", 3000, false},
        {"zero", S::Circle, "1000", "0", "0", 0, false},
        {"zero multiple", S::Circle, "1000", "0", "0d", 0, true},
        {"text after the letter ignored", S::Circle, "1000", "0", "1.5dxyz", 1500, true},
        {"only the first letter counts", S::Circle, "1000", "0", "2d3d", 2000, true},
        {"blank before the letter", S::Circle, "1000", "0", "1.5 d", 1500, true},
        {"multiple of the ordered short side", S::Rectangle, "1000", "1500", "1.0b", 1000, true},
        {"ellipse uses d", S::Ellipse, "1000", "500", "2.0d", 2000, true},
        {"negative", S::Circle, "1000", "0", "-5", std::nullopt, false},
        {"negative multiple", S::Circle, "1000", "0", "-1d", std::nullopt, false},
        {"letters", S::Circle, "1000", "0", "abc", std::nullopt, false},
        {"lone letter", S::Circle, "1000", "0", "d", std::nullopt, false},
        {"prefix not a number", S::Circle, "1000", "0", "x1d", std::nullopt, false},
        {"other family letter on a circle", S::Circle, "1000", "0", "1.5b", std::nullopt, false},
        {"other family letter on a rectangle", S::Rectangle, "1500", "1000", "1.5d", std::nullopt,
         false},
        {"upper-case letter", S::Circle, "1000", "0", "1.5D", std::nullopt, false},
        {"empty", S::Circle, "1000", "0", "", std::nullopt, false},
        {"overflowing multiple", S::Circle, "1e10", "0", "1e300d", std::nullopt, false},
        {"overflowing millimetres", S::Circle, "1000", "0", "1e999", std::nullopt, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        InputTexts t = screen(c.section, c.dd, c.tyzd, c.hr);
        const auto result = ReadPileInput(t);
        if (c.expectedHr) {
            ASSERT_TRUE(std::holds_alternative<PileInput>(result));
            EXPECT_DOUBLE_EQ(std::get<PileInput>(result).hr, *c.expectedHr);
            EXPECT_EQ(std::get<PileInput>(result).depthIsMultiple, c.multiple);
            // On acceptance, depthText is the text exactly as typed, not a rewritten number.
            EXPECT_EQ(std::get<PileInput>(result).depthText, c.hr);
        } else {
            ASSERT_TRUE(std::holds_alternative<Rejection>(result));
            // Every depth refusal carries the same message, the name of the depth field and the
            // Depth kind.
            EXPECT_EQ(std::get<Rejection>(result),
                      (Rejection{"嵌岩深度数据有错", "cbe_hr", RefusalKind::Depth}));
        }
    }
}

// When the first text reads smaller than the second, the two are exchanged so that dd holds the
// long side a; exchanged texts and equal sides are rewritten from their values, so "1200.0" shows
// as "1200". Texts already in order stay as typed. The exchange happens before the b/a check, so
// "900" and "2000" are swapped and still refused, 900/2000 = 0.45 being below 0.5.
TEST(ReadPileInput, RectangleSidesAreOrderedAndRewritten) {
    struct Case {
        const char* name;
        const char* dd;
        const char* tyzd;
        const char* shownDd;  // texts after the read
        const char* shownTyzd;
        bool accepted;
    };
    const Case cases[] = {
        {"exchanged", "1000", "1500", "1500", "1000", true},
        {"equal sides rewritten", "1200.0", "1200", "1200", "1200", true},
        {"fraction kept", "1250.5", "2000", "2000", "1250.5", true},
        {"already ordered texts stay as typed", "1500mm", "1000", "1500mm", "1000", true},
        {"b/a below 0.5 refused", "2000", "900", "2000", "900", false},
        {"exchanged then refused", "900", "2000", "2000", "900", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        InputTexts t = screen(SectionType::Rectangle, c.dd, c.tyzd, "1.0b");
        const auto result = ReadPileInput(t);
        // t is passed by reference, so the texts after the read are checked whether or not it was
        // accepted.
        EXPECT_EQ(t.dd, c.shownDd);
        EXPECT_EQ(t.tyzd, c.shownTyzd);
        ASSERT_EQ(std::holds_alternative<PileInput>(result), c.accepted);
        if (c.accepted) {
            const PileInput& in = std::get<PileInput>(result);
            EXPECT_GE(in.size1, in.size2);
            EXPECT_EQ(in.sizeText1, c.shownDd);
            EXPECT_EQ(in.sizeText2, c.shownTyzd);
            // The depth "1.0b" must equal the short side after ordering.
            EXPECT_DOUBLE_EQ(in.hr, in.size2);
        } else {
            EXPECT_EQ(std::get<Rejection>(result), (Rejection{"超出范围，限制条件0.5≤b/a≤1.0",
                                                              "cbe_tyzd", RefusalKind::SideRatio}));
        }
    }
}

// Each section's checks run in a fixed order, stopping at the first failure: the first size, then
// the second size for ellipses and rectangles, then the depth, and only then the ratio of the
// sizes. An ellipse's straight length c must give 0.2 ≤ c/d ≤ 2.0 with both ends accepted, so 190
// on a 1000 diameter (0.19) and 2010 (2.01) are refused.
TEST(ReadPileInput, ChecksRunInOrderAndTheFirstFailureWins) {
    using S = SectionType;
    struct Case {
        const char* name;
        S section;
        const char* dd;
        const char* tyzd;
        const char* hr;
        Rejection expected;  // empty message: accepted
    };
    const Case cases[] = {
        {"circle diameter letters",
         S::Circle,
         "abc",
         "0",
         "1.0d",
         {"桩身直径数据有错", "cbe_dd", RefusalKind::Size}},
        {"circle diameter zero",
         S::Circle,
         "0",
         "0",
         "1.0d",
         {"桩身直径数据有错", "cbe_dd", RefusalKind::Size}},
        {"circle diameter negative",
         S::Circle,
         "-5",
         "0",
         "1.0d",
         {"桩身直径数据有错", "cbe_dd", RefusalKind::Size}},
        {"circle diameter overflow",
         S::Circle,
         "1e999",
         "0",
         "1.0d",
         {"桩身直径数据有错", "cbe_dd", RefusalKind::Size}},
        {"diameter before depth",
         S::Circle,
         "0",
         "0",
         "bad",
         {"桩身直径数据有错", "cbe_dd", RefusalKind::Size}},
        {"circle diameter with unit", S::Circle, "1000mm", "0", "1.0d", {}},
        {"circle ignores tyzd", S::Circle, "1000", "junk", "1.0d", {}},
        {"ellipse diameter",
         S::Ellipse,
         "0",
         "500",
         "1.0d",
         {"桩身直径数据有错", "cbe_dd", RefusalKind::Size}},
        {"ellipse straight length",
         S::Ellipse,
         "1000",
         "0",
         "1.0d",
         {"椭圆直段长度数据有错", "cbe_tyzd", RefusalKind::SecondSize}},
        {"ellipse c/d exactly 0.2", S::Ellipse, "1000", "200", "1.0d", {}},
        {"ellipse c/d exactly 2.0", S::Ellipse, "1000", "2000", "1.0d", {}},
        {"ellipse c/d 0.2 at other sizes", S::Ellipse, "1500", "300", "1.0d", {}},
        {"ellipse c/d below 0.2",
         S::Ellipse,
         "1000",
         "190",
         "1.0d",
         {"超出范围，限制条件0.2≤c/d≤2.0", "cbe_tyzd", RefusalKind::SideRatio}},
        {"ellipse c/d above 2.0",
         S::Ellipse,
         "1000",
         "2010",
         "1.0d",
         {"超出范围，限制条件0.2≤c/d≤2.0", "cbe_tyzd", RefusalKind::SideRatio}},
        {"depth checked before c/d",
         S::Ellipse,
         "1000",
         "100",
         "x",
         {"嵌岩深度数据有错", "cbe_hr", RefusalKind::Depth}},
        {"rectangle long side",
         S::Rectangle,
         "0",
         "1000",
         "1.0b",
         {"矩形长边尺寸数据有错", "cbe_dd", RefusalKind::Size}},
        {"rectangle short side",
         S::Rectangle,
         "1000",
         "0",
         "1.0b",
         {"矩形短边尺寸数据有错", "cbe_tyzd", RefusalKind::SecondSize}},
        {"rectangle long side first",
         S::Rectangle,
         "0",
         "0",
         "1.0b",
         {"矩形长边尺寸数据有错", "cbe_dd", RefusalKind::Size}},
        {"rectangle square", S::Rectangle, "1200", "1200", "1.0b", {}},
        {"depth checked before b/a",
         S::Rectangle,
         "2000",
         "900",
         "-1",
         {"嵌岩深度数据有错", "cbe_hr", RefusalKind::Depth}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        InputTexts t = screen(c.section, c.dd, c.tyzd, c.hr);
        const auto result = ReadPileInput(t);
        if (c.expected.message.empty()) {
            EXPECT_TRUE(std::holds_alternative<PileInput>(result));
        } else {
            ASSERT_TRUE(std::holds_alternative<Rejection>(result));
            EXPECT_EQ(std::get<Rejection>(result), c.expected);
        }
    }
}

// frk 0 and fuk "abc" both read as 0, yet ReadPileInput accepts them: their check belongs to
// ComputePile.
TEST(ReadPileInput, RockParametersAreReadButNotCheckedHere) {
    InputTexts t;
    t.frk = "0";
    t.fuk = "abc";
    const auto result = ReadPileInput(t);
    ASSERT_TRUE(std::holds_alternative<PileInput>(result));
    EXPECT_EQ(std::get<PileInput>(result).frk, 0);
    EXPECT_EQ(std::get<PileInput>(result).fuk, 0);
}

// A circle in Frk mode offers three processes with the second chosen by default; ellipses and
// rectangles in Frk mode, and every section in Fuk mode, offer one, chosen at index 0. GradeItems
// lists eight grades in rising order.
TEST(ProcessItems, ListsBySectionAndMode) {
    using S = SectionType;
    using M = RockStrengthMode;
    const std::vector<std::string> circle = {"干作业成桩(清底干净)", "泥浆护壁成桩",
                                             "泥浆护壁成桩后注浆"};
    EXPECT_EQ(ProcessItems(S::Circle, M::Frk), circle);
    EXPECT_EQ(DefaultProcessIndex(S::Circle, M::Frk), 1);
    for (S s : {S::Ellipse, S::Rectangle}) {
        EXPECT_EQ(ProcessItems(s, M::Frk), std::vector<std::string>{"人工挖孔"});
        EXPECT_EQ(DefaultProcessIndex(s, M::Frk), 0);
    }
    for (S s : {S::Circle, S::Ellipse, S::Rectangle}) {
        EXPECT_EQ(ProcessItems(s, M::Fuk), std::vector<std::string>{"干作业成孔且清底干净"});
        EXPECT_EQ(DefaultProcessIndex(s, M::Fuk), 0);
    }
    EXPECT_EQ(GradeItems(),
              (std::vector<std::string>{"C25", "C30", "C35", "C40", "C45", "C50", "C55", "C60"}));
}

// One reader through a sequence of screens reads each as ReadPileInput reads it alone: a text
// read before and met again, the same depth text under another section's unit, a rectangle
// whose sides it orders, and refusals between accepted piles.
TEST(PileInputReader, ReadsEachPileAsReadPileInputDoes) {
    // Builds a screen with the rock strength text as well as the section, sizes and depth.
    const auto texts = [](SectionType section, std::string dd, std::string tyzd, std::string hr,
                          std::string frk) {
        InputTexts t;
        t.section = section;
        t.dd = std::move(dd);
        t.tyzd = std::move(tyzd);
        t.hr = std::move(hr);
        t.frk = std::move(frk);
        return t;
    };
    // The sequence repeats texts, refuses a depth in between, gives a rectangle the circle's depth
    // letter, then its own with the sides out of order, refuses a side ratio of 0.25, a zero
    // diameter and a zero straight length, and accepts a millimetre depth.
    const InputTexts screens[] = {
        texts(SectionType::Circle, "1000", "0", "1.0d", "25"),
        texts(SectionType::Circle, "1200", "0", "1.0d", "25"),
        texts(SectionType::Circle, "1200", "0", "abc", "25"),
        texts(SectionType::Ellipse, "1200", "600", "1.0d", "30"),
        texts(SectionType::Rectangle, "1500", "2000", "1.0d", "30"),
        texts(SectionType::Rectangle, "1500", "2000", "1.0b", "30"),
        texts(SectionType::Rectangle, "2000", "500", "1.0b", "30"),
        texts(SectionType::Circle, "0", "0", "1500", "30"),
        texts(SectionType::Circle, "1000", "0", "1500", "30"),
        texts(SectionType::Ellipse, "1000", "0", "1.5d", "30"),
    };
    // One reader serves every screen, so whatever it keeps from an earlier read must not change a
    // later result.
    PileInputReader reader;
    for (std::size_t k = 0; k < std::size(screens); ++k) {
        SCOPED_TRACE(k);
        // Two copies of the same screen, since both readings may rewrite the rectangle side texts
        // in place.
        InputTexts alone = screens[k];
        InputTexts read = screens[k];
        const auto expected = ReadPileInput(alone);
        // read returns null on acceptance, with the input then given by input(), or a pointer to
        // the refusal.
        const Rejection* refused = reader.read(read);
        EXPECT_EQ(read.dd, alone.dd);
        EXPECT_EQ(read.tyzd, alone.tyzd);
        if (const auto* rejection = std::get_if<Rejection>(&expected)) {
            ASSERT_NE(refused, nullptr);
            EXPECT_EQ(*refused, *rejection);
            continue;
        }
        ASSERT_EQ(refused, nullptr);
        const PileInput& e = std::get<PileInput>(expected);
        const PileInput& in = reader.input();
        EXPECT_EQ(in.section, e.section);
        EXPECT_EQ(in.size1, e.size1);
        EXPECT_EQ(in.size2, e.size2);
        EXPECT_EQ(in.sizeText1, e.sizeText1);
        EXPECT_EQ(in.sizeText2, e.sizeText2);
        EXPECT_EQ(in.depthText, e.depthText);
        EXPECT_EQ(in.depthIsMultiple, e.depthIsMultiple);
        EXPECT_EQ(in.hr, e.hr);
        EXPECT_EQ(in.frk, e.frk);
        EXPECT_EQ(in.fuk, e.fuk);
        EXPECT_EQ(in.processText, e.processText);
        EXPECT_EQ(in.gradeText, e.gradeText);
    }
}

// Plain decimals, the texts of every field and result, read exactly as the C library reads
// them, over every count of digits and place of the point.
TEST(ParseLenient, PlainDecimalsReadAsStrtodReadsThem) {
    // A fixed seed; each round builds 1 to 17 random digits, puts a point at any place or, in one
    // case out of count + 2, none, and gives one text in four a minus sign. ParseLenient must
    // return exactly the double strtod gives.
    std::mt19937_64 random(5);
    for (int i = 0; i < 50000; ++i) {
        const int count = 1 + static_cast<int>(random() % 17);
        std::string text;
        for (int k = 0; k < count; ++k) text += static_cast<char>('0' + random() % 10);
        const auto point = random() % (count + 2);
        if (point <= static_cast<std::uint64_t>(count)) text.insert(point, ".");
        if (random() % 4 == 0) text.insert(0, "-");
        ASSERT_EQ(ParseLenient(text), std::strtod(text.c_str(), nullptr)) << text;
    }
}

}  // namespace
}  // namespace pile
