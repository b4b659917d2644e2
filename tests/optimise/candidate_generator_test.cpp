// Tests of the generation order: the default items walked in full against plain nested loops,
// the texts the search writes, and the count of any ranges against candidateCount.
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "optimise/candidate_generator.h"
#include "optimise/search_messages.h"

namespace pile {
namespace {

// What the search writes for one candidate, as plain texts and items.
using Written = std::tuple<int, std::string, std::string, std::string, int, std::string, int, int>;

// Flattens a candidate into the eight things the search writes for it, so that whole candidates
// compare in one EXPECT_EQ and a mismatch prints every field. size2 and depthUnit are not in the
// tuple and are checked on their own where needed.
Written written(const Candidate& c) {
    return {c.sectionItem(), c.sizeText1, c.sizeText2,    c.depthText,
            c.rockType,      c.rockText,  c.gradeIndex(), c.processIndex};
}

// Steps a fresh generator from its start until next reports false, copying each candidate. The
// vector's order is the generation order the tests compare against.
std::vector<Candidate> all(const ItemRanges& ranges) {
    std::vector<Candidate> out;
    CandidateGenerator gen(ranges);
    Candidate c;
    while (gen.next(c)) out.push_back(c);
    return out;
}

// Only for texts known to read without rejection: std::get throws std::bad_variant_access if
// readItemRanges returns an ItemRejection.
ItemRanges ranges(const ItemTexts& texts) { return std::get<ItemRanges>(readItemRanges(texts)); }

// The default items as nested loops written out by hand.
std::vector<Written> defaultOrder() {
    // The default texts as the search writes them. The 1000, 1500, 2000 list serves for diameter,
    // ellipse straight part and square side, which share those defaults. The rock list serves both
    // frk and fuk, whose defaults are both 35 and 40.
    const std::vector<std::string> d = {"1000", "1500", "2000"};
    const std::vector<std::string> a = {"2000", "2500", "3000"};
    const std::vector<std::string> b = {"1500", "2000"};
    const std::vector<std::string> hr = {"2.0", "3.0"};
    const std::vector<std::string> rock = {"35.00", "40.00"};
    // One list of (size text 1, size text 2) per section type. Circles write "0" as the second
    // size (3 pairs), ellipses pair every diameter with every straight length (9), rectangles
    // every long with every short side (3 x 2 = 6), and squares repeat the side (3).
    std::vector<std::pair<std::string, std::string>> sizes[4];
    for (const auto& x : d) sizes[0].push_back({x, "0"});
    for (const auto& x : d)
        for (const auto& y : d) sizes[1].push_back({x, y});
    for (const auto& x : a)
        for (const auto& y : b) sizes[2].push_back({x, y});
    for (const auto& x : d) sizes[3].push_back({x, x});

    std::vector<Written> out;
    for (int t = 1; t <= 4; ++t) {
        // The section item is 0 for circles, 1 for ellipses and 2 for both rectangles and squares,
        // so t = 4 maps to 2. Depth is written in multiples of d for the first two sections and of
        // b for the others.
        const int item = t == 4 ? 2 : t - 1;
        const std::string unit = t <= 2 ? "d" : "b";
        // Nesting from outside in: size pair, depth, rock type, rock value, grade, and a process
        // loop only for circles on rock type 1. Per section: circle 3 x 2 x (2x2x2 + 2x2) = 72,
        // ellipse 9 x 2 x 8 = 144, rectangle 6 x 2 x 8 = 96, square 3 x 2 x 8 = 48, total 360.
        for (const auto& [s1, s2] : sizes[t - 1])
            for (const auto& h : hr)
                for (int k = 1; k <= 2; ++k)
                    for (const auto& v : rock)
                        for (int g = 0; g <= 1; ++g) {
                            if (t == 1 && k == 1) {
                                for (int p = 0; p <= 1; ++p)
                                    out.push_back({item, s1, s2, h + unit, k, v, g, p});
                            } else {
                                out.push_back({item, s1, s2, h + unit, k, v, g, 0});
                            }
                        }
    }
    return out;
}

TEST(CandidateGenerator, DefaultItemsGive360InNestingOrder) {
    const std::vector<Candidate> got = all(ranges(defaultItemTexts()));
    const std::vector<Written> expected = defaultOrder();
    // Checks the hand-written loops themselves before they serve as the expected order.
    ASSERT_EQ(expected.size(), 360u);
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(written(got[i]), expected[i]);
    }
    // The first two differ only by the process, and they are circular piles on frk 35.00, C25.
    EXPECT_EQ(written(got[0]), (Written{0, "1000", "0", "2.0d", 1, "35.00", 0, 0}));
    EXPECT_EQ(written(got[1]), (Written{0, "1000", "0", "2.0d", 1, "35.00", 0, 1}));
    // The section value is numbered from 1 as typed in the section row, while sectionItem counts
    // from 0 and merges squares into rectangles. perSection is therefore indexed 1 to 4.
    EXPECT_EQ(static_cast<int>(got[0].section), 1);
    EXPECT_EQ(got[0].gradeText(), "C25");
    int perSection[5] = {};
    for (const auto& c : got) ++perSection[static_cast<int>(c.section)];
    EXPECT_EQ(perSection[1], 72);
    EXPECT_EQ(perSection[2], 144);
    EXPECT_EQ(perSection[3], 96);
    EXPECT_EQ(perSection[4], 48);
    // The completion text carries the number of candidates and is compared in full.
    EXPECT_EQ(searchDoneMessage(got.size()), "计算完成，桩数：360 根");
}

TEST(CandidateGenerator, SingleValuesGiveOneCandidate) {
    ItemTexts texts = defaultItemTexts();
    // With every maximum equal to its minimum, only the first value of each row is left: circle, d
    // 1000, 2.0d, frk 35.00, C25, first process.
    for (auto& cells : texts) cells.max = cells.min;
    const auto got = all(ranges(texts));
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(written(got[0]), (Written{0, "1000", "0", "2.0d", 1, "35.00", 0, 0}));
}

TEST(CandidateGenerator, SquaresAreRectanglesWithEqualSidesAndDepthInB) {
    ItemTexts texts = defaultItemTexts();
    // Sections limited to 4 leave only squares: 3 sides x 2 depths x (2 x 2 + 2 x 2) = 48. They
    // are written under the rectangle item with equal sides and depth in multiples of b.
    texts[item_row::kSection] = {"4", "4", "1"};
    const auto got = all(ranges(texts));
    ASSERT_EQ(got.size(), 48u);
    for (const auto& c : got) {
        EXPECT_EQ(c.sectionItem(), 2);
        EXPECT_EQ(c.sizeText1, c.sizeText2);
        EXPECT_EQ(c.depthText.back(), 'b');
        EXPECT_EQ(c.processIndex, 0);
    }
}

TEST(CandidateGenerator, FukOnlyHasNoProcessLoop) {
    ItemTexts texts = defaultItemTexts();
    // With rock type 2 alone, even a process row widened to 1..3 adds no loop, so the count
    // carries no process factor.
    texts[item_row::kRockType] = {"2", "2", "1"};
    texts[item_row::kProcess] = {"1", "3", "1"};
    const auto got = all(ranges(texts));
    // 21 sizes (3 + 9 + 6 + 3), 2 depths, 2 fuk values, 2 grades.
    EXPECT_EQ(got.size(), 21u * 2 * 2 * 2);
    for (const auto& c : got) {
        EXPECT_EQ(c.rockType, 2);
        EXPECT_EQ(c.processIndex, 0);
    }
}

TEST(CandidateGenerator, WrittenTexts) {
    ItemTexts texts = defaultItemTexts();
    texts[item_row::kSection] = {"2", "2", "1"};
    // Single values chosen to show rounding. 1.25d is written as 1.3d and fuk 12.345 as 12.35. The
    // diameter 1333.5 is written as typed. C60 is grade index 7, counting 25, 30, ..., 60 from 0.
    texts[item_row::kDiameter] = {"1333.5", "1333.5", "1"};
    texts[item_row::kEllipseStraight] = {"1000", "1000", "1"};
    texts[item_row::kDepth] = {"1.25d", "1.25d", "1d"};
    texts[item_row::kRockType] = {"2", "2", "1"};
    texts[item_row::kFuk] = {"12.345", "12.345", "1"};
    texts[item_row::kGrade] = {"C60", "C60", "5"};
    const auto got = all(ranges(texts));
    ASSERT_EQ(got.size(), 1u);
    // The multiple is written with one decimal, half away from zero.
    EXPECT_EQ(written(got[0]), (Written{1, "1333.5", "1000", "1.3d", 2, "12.35", 7, 0}));

    // A depth without the d suffix is in millimetres and is written as typed, with no unit and no
    // rounding to one decimal.
    texts[item_row::kDepth] = {"2500", "2500", "1"};
    EXPECT_EQ(all(ranges(texts))[0].depthText, "2500");
    texts[item_row::kDepth] = {"2500.75", "2500.75", "1"};
    EXPECT_EQ(all(ranges(texts))[0].depthText, "2500.75");
}

TEST(CandidateGenerator, InnerLoopsRestartOnTheirFirstValue) {
    // Sizes accumulate afresh for every outer value: 1000, 1300, 1600, 1900 each time.
    ItemTexts texts = defaultItemTexts();
    texts[item_row::kSection] = {"2", "2", "1"};
    // d 1000..1500 by 500 gives 1000 and 1500. c 1000..2000 by 300 gives 1000, 1300, 1600 and
    // 1900, stopping short of 2000.
    texts[item_row::kDiameter] = {"1000", "1500", "500"};
    texts[item_row::kEllipseStraight] = {"1000", "2000", "300"};
    texts[item_row::kDepth] = {"1d", "1d", "1d"};
    texts[item_row::kRockType] = {"1", "1", "1"};
    texts[item_row::kFrk] = {"35", "35", "1"};
    texts[item_row::kGrade] = {"C25", "C25", "5"};
    std::vector<std::string> got;
    for (const auto& c : all(ranges(texts))) got.push_back(c.sizeText1 + "/" + c.sizeText2);
    EXPECT_EQ(got, (std::vector<std::string>{"1000/1000", "1000/1300", "1000/1600", "1000/1900",
                                             "1500/1000", "1500/1300", "1500/1600", "1500/1900"}));
}

// Ranges of every kind: section and rock type rows that select one or both values or none
// in range, steps that do not divide the span, single values, clamped grades.
ItemRanges randomRanges(std::mt19937& rng) {
    const auto pick = [&rng](int lo, int hi) {
        return std::uniform_int_distribution<int>(lo, hi)(rng);
    };
    ItemTexts texts = defaultItemTexts();
    // Minimum and maximum are drawn independently, so the maximum can fall below the minimum.
    // Steps from -1 to 3 include zero and negative steps.
    const auto intRow = [&](int lo, int hi) -> ItemCells {
        return {std::to_string(pick(lo, hi)), std::to_string(pick(lo, hi)),
                std::to_string(pick(-1, 3))};
    };
    // The drawn ranges reach past the section clamp 1..4, the rock type clamp 1..2 and the process
    // clamp 1..3.
    texts[item_row::kSection] = intRow(0, 5);
    texts[item_row::kRockType] = intRow(0, 3);
    texts[item_row::kProcess] = intRow(0, 4);
    // Rows 1 to 5, 8 and 9 are the size, frk and fuk rows. Their values are multiples of 100 from
    // 0 to 500, so they are never negative and never rejected. Their steps are multiples of 70,
    // which do not divide spans of whole hundreds. Zero and -70 are included.
    for (int row : {1, 2, 3, 4, 5, 8, 9}) {
        texts[static_cast<std::size_t>(row)] = {std::to_string(pick(0, 5) * 100),
                                                std::to_string(pick(0, 5) * 100),
                                                std::to_string(pick(-1, 3) * 70)};
    }
    // Grades from C20 to C65 pass both grade limits. Steps from 0 to 12 include zero and steps
    // that are not multiples of five.
    texts[item_row::kGrade] = {"C" + std::to_string(pick(20, 65)),
                               "C" + std::to_string(pick(20, 65)), std::to_string(pick(0, 12))};
    return ranges(texts);
}

TEST(CandidateGenerator, CountMatchesCandidateCountForRandomRanges) {
    // The fixed seed makes every run draw the same 300 sets of ranges.
    std::mt19937 rng(7);
    for (int trial = 0; trial < 300; ++trial) {
        const ItemRanges r = randomRanges(rng);
        SCOPED_TRACE(trial);
        // candidateCount, which never walks, must agree with a real walk for every shape,
        // including ranges that select nothing.
        EXPECT_EQ(all(r).size(), candidateCount(r));
    }
}

TEST(CandidateGenerator, EveryCandidateIsFoundByItsIndexWithoutWalking) {
    std::mt19937 rng(11);
    for (int trial = 0; trial < 150; ++trial) {
        SCOPED_TRACE(trial);
        const ItemRanges r = randomRanges(rng);
        const std::vector<Candidate> walked = all(r);
        EXPECT_EQ(CandidateOrder(r).size(), walked.size());
        for (std::size_t i = 0; i < walked.size(); ++i) {
            ASSERT_EQ(walked[i].index, i);
            Candidate found;
            // candidateAt builds the candidate at position i from the ranges alone. It must match
            // the walk in the written fields, the index, size2 and depthUnit.
            ASSERT_TRUE(CandidateGenerator::candidateAt(r, i, found));
            ASSERT_EQ(written(found), written(walked[i])) << "candidate " << i;
            ASSERT_EQ(found.index, i);
            ASSERT_EQ(found.size2, walked[i].size2);
            ASSERT_EQ(found.depthUnit, walked[i].depthUnit);
        }
        Candidate none;
        // The position one past the last candidate is refused.
        EXPECT_FALSE(CandidateGenerator::candidateAt(r, walked.size(), none));

        // The last candidate of each rock parameter type before every index, as a walk meets it.
        const CandidateOrder order(r);
        // last[type] holds the index of the latest candidate of rock type 1 or 2 met so far, and
        // slot 0 is unused. i runs through walked.size() inclusive, so the query past the final
        // candidate is checked too.
        std::optional<std::uint64_t> last[3];
        for (std::size_t i = 0; i <= walked.size(); ++i) {
            for (int type : {1, 2})
                ASSERT_EQ(order.lastOfRockTypeBefore(i, type), last[type])
                    << "type " << type << " before " << i;
            // The update comes after the checks, so the query at i covers only the candidates
            // before i.
            if (i < walked.size()) last[walked[i].rockType] = i;
        }

        // A walk started anywhere goes on as the whole walk does.
        CandidateGenerator gen(r);
        const std::size_t start =
            std::uniform_int_distribution<std::size_t>(0, walked.size() - 1)(rng);
        // After seek, next must yield the candidate at start and then every later one with the
        // same fields and index, ending exactly where the whole walk ends.
        ASSERT_TRUE(gen.seek(start));
        std::size_t at = start;
        for (Candidate c; gen.next(c); ++at) {
            ASSERT_LT(at, walked.size());
            ASSERT_EQ(written(c), written(walked[at])) << "candidate " << at << " after " << start;
            ASSERT_EQ(c.index, at);
        }
        EXPECT_EQ(at, walked.size());
        // Seeking to the end fails, and the pointer-returning next then gives nullptr.
        EXPECT_FALSE(gen.seek(walked.size()));
        EXPECT_EQ(gen.next(), nullptr);
    }
}

TEST(CandidateGenerator, AnIndexFarIntoAHugeSearchIsFoundDirectly) {
    // Far more candidates than could be walked: d in steps of a thousandth of a millimetre.
    ItemTexts texts = defaultItemTexts();
    texts[item_row::kDiameter] = {"1000", "2000", "0.001"};
    const ItemRanges r = ranges(texts);
    ASSERT_EQ(CandidateOrder(r).size(), candidateCount(r));
    // Circles come first, 24 candidates a diameter: 2 depths x (2 frk x 2 grades x 2 processes
    // + 2 fuk x 2 grades).
    const std::uint64_t perDiameter = 2 * (2 * 2 * 2 + 2 * 2);
    Candidate c;
    // Index 123456 x 24 + 5 is diameter number 123456 from 0, which is 1000 + 123456 x 0.001 =
    // 1123.456. Offset 5 lies in the first depth's frk block. 5 / 4 = 1 picks the second frk
    // value. The remainder 1 is grade 0 and process 1.
    ASSERT_TRUE(CandidateGenerator::candidateAt(r, 123'456 * perDiameter + 5, c));
    EXPECT_EQ(c.sizeText1, "1123.456");
    EXPECT_EQ(c.depthText, "2.0d");
    EXPECT_EQ(c.rockType, 1);
    EXPECT_EQ(c.rockText, "40.00");  // 5 = the second frk's first grade's second process
    EXPECT_EQ(c.gradeText(), "C25");
    EXPECT_EQ(c.processIndex, 1);
}

}  // namespace
}  // namespace pile
