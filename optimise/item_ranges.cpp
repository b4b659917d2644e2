// The optimisation items read into value ranges, and the candidate count.
#include "optimise/item_ranges.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "core/concrete_grades.h"
#include "core/number_format.h"
#include "optimise/strict_number.h"

namespace pile {
namespace {

// The count and step rule shared by every row. Integer rows divide with truncation, decimal
// rows round the quotient half up.
void settleCount(ItemRange& r, bool integer) {
    // If max is not above min (or either is NaN, which fails the comparison), the row collapses to
    // the single value min. For example, min 2000 and max 1000 give max 2000, step 0 and count 1.
    if (!(r.max > r.min)) {
        r.max = r.min;
        r.step = 0;
        r.count = 1;
        return;
    }
    const double span = r.max - r.min;
    // A step that is zero, negative, NaN or larger than the span is replaced by the span, so the
    // row lists exactly its two ends. For example, 1000 to 2000 with step 3000 gives 1000 and
    // 2000.
    if (!(r.step > 0) || r.step > span) {
        r.step = span;
        r.count = 2;
        return;
    }
    // Truncating division, so the maximum may be left out. Span 1000 with step 300 gives 1000 /
    // 300 = 3, plus 1 makes 4 values: min, min+300, min+600 and min+900.
    if (integer) {
        // Both are whole numbers within int range here.
        r.count = static_cast<std::uint64_t>(static_cast<long long>(span) /
                                             static_cast<long long>(r.step)) +
                  1;
        return;
    }
    // The added 0.5 rounds the quotient half up, which can add one last value that at() caps to
    // max. Span 1 with step 0.4 gives 2.5 + 0.5 = 3, so the count is 4, and value 3 (min + 1.2) is
    // returned as max.
    const double quotient = span / r.step + 0.5;
    // 2^64 and above (and an infinite span) do not fit; the largest double below 2^64 plus
    // one still does.
    if (!(quotient < 18446744073709551616.0)) {
        r.count = kCountSaturated;
        return;
    }
    // Truncation of the already half-up quotient; the cast is reached only when the quotient is
    // below 2^64.
    r.count = static_cast<std::uint64_t>(quotient) + 1;
}

// The three cells of one item row, each read so that a refusal names the item and the column.
struct RowCells {
    // A reference into the caller's ItemTexts, so a RowCells is valid only while those texts live;
    // readItemRanges builds one per row inside its loop.
    const ItemCells& cells;
    const std::string item;

    // The reader passed in (readInteger, readDecimal, gradeNumber or readMultiple) decides how the
    // text converts. The column name travels with it for the failure message.
    template <class Read>
    auto min(Read read) const {
        return readItemCell(item, kItemMinColumnName, cells.min, read);
    }
    template <class Read>
    auto max(Read read) const {
        return readItemCell(item, kItemMaxColumnName, cells.max, read);
    }
    template <class Read>
    auto step(Read read) const {
        return readItemCell(item, kItemStepColumnName, cells.step, read);
    }
};

// Only min and max are clamped; the step goes to settleCount unclamped, and settleCount handles
// zero, negative or oversized steps. For example, rock type cells 0 and 5 become 1 and 2.
ItemRange readIntegerRow(const RowCells& cells, int lowest, int highest) {
    ItemRange r;
    r.min = std::clamp(cells.min(readInteger), lowest, highest);
    r.max = std::clamp(cells.max(readInteger), lowest, highest);
    r.step = cells.step(readInteger);
    settleCount(r, true);
    return r;
}

// Code points 2 and 3 of the text (the "25" of "C25"); shorter texts give what they have.
std::string gradeDigits(const std::string& text) {
    // Each start defaults to the text's end, so missing code points make substr start or stop at
    // the end. "C25" gives starts {0,1,2,3} and substr(1, 2) = "25"; "C5" gives "5".
    std::size_t starts[4] = {text.size(), text.size(), text.size(), text.size()};
    int found = 0;
    for (std::size_t i = 0; i < text.size() && found < 4; ++i) {
        // A byte whose top two bits are 10 is a UTF-8 continuation byte, so only lead bytes are
        // recorded as starts.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) starts[found++] = i;
    }
    return text.substr(starts[1], starts[3] - starts[1]);
}

int gradeNumber(const std::string& cell) {
    // Integer division drops the remainder, so the digits are rounded toward zero to a multiple of
    // kGradeStep before the clamp.
    return readInteger(gradeDigits(cell)) / kGradeStep * kGradeStep;
}

ItemRange readGradeRow(const RowCells& cells) {
    ItemRange r;
    // Grades stay within the grade list from both sides, so every grade is an item of cbb_hnt.
    r.min = std::clamp(cells.min(gradeNumber), kLowestGradeNumber, kHighestGradeNumber);
    r.max = std::clamp(cells.max(gradeNumber), kLowestGradeNumber, kHighestGradeNumber);
    const int step = cells.step(readInteger);
    // A step below kGradeStep (including zero or negative) becomes kGradeStep; larger steps round
    // down to a multiple. Together with a grid-aligned min, this keeps every listed grade on the
    // kGradeStep grid.
    r.step = step < kGradeStep ? kGradeStep : step / kGradeStep * kGradeStep;
    settleCount(r, true);
    return r;
}

// The count is left at its default here; readItemRanges checks the sign first and only then calls
// settleCount.
ItemRange readDecimalRow(const RowCells& cells) {
    ItemRange r;
    r.min = cells.min(readDecimal);
    r.max = cells.max(readDecimal);
    r.step = cells.step(readDecimal);
    return r;
}

// A depth cell in multiples: the text before the first "d".
double readMultiple(const std::string& cell) {
    // Only the first 'd' splits, so "2.5d" reads 2.5. Because the unit is fixed by the minimum
    // cell, a max or step cell without 'd' throws, so the row's units cannot be mixed.
    const std::size_t d = cell.find('d');
    if (d == std::string::npos) {
        throw NumberConversionError(cell, NumberConversionError::Kind::Decimal);
    }
    return readDecimal(cell.substr(0, d));
}

}  // namespace

// Index 0 returns min untouched, so a one-value row gives exactly min. Later indices are capped,
// so the last value of a rounded-up decimal count lands on max.
double ItemRange::at(std::uint64_t i) const {
    if (i == 0) return min;
    const double v = FifteenDigits(min + static_cast<double>(i) * step);
    return v > max ? max : v;
}

std::vector<double> ItemRange::values() const {
    std::vector<double> out;
    out.reserve(static_cast<std::size_t>(count));
    for (std::uint64_t i = 0; i < count; ++i) out.push_back(at(i));
    return out;
}

const char* negativeValueMessage(int row) {
    switch (row) {
        case item_row::kDiameter:
            return "桩径不能为负值";
        case item_row::kEllipseStraight:
            return "椭圆直段不能为负值";
        case item_row::kLongSide:
            return "矩形长边不能为负值";
        case item_row::kShortSide:
            return "矩形短边不能为负值";
        case item_row::kSquareSide:
            return "方形边长不能为负值";
        case item_row::kFrk:
            return "岩石单轴抗压强度不能为负值";
        case item_row::kFuk:
            return "地基极限承载力不能为负值";
        default:
            return "";
    }
}

// Rows are read in order 0..11. A throw or a rejection at any row ends the read and discards the
// rows already read.
std::variant<ItemRanges, ItemRejection> readItemRanges(const ItemTexts& texts) {
    ItemRanges out;
    for (int row = 0; row < item_row::kCount; ++row) {
        // The item name always comes from the formula-one table; formulaTwoItemTable copies those
        // first twelve rows, so the names match for both formulas.
        const RowCells cells{texts[static_cast<std::size_t>(row)],
                             formulaOneItemTable()[static_cast<std::size_t>(row)].name};
        ItemRange& r = out.rows[static_cast<std::size_t>(row)];
        switch (row) {
            // Out-of-range codes are clamped to the nearest valid one rather than refused, for
            // example section codes into [kLowestSectionCode, kHighestSectionCode].
            case item_row::kSection:
                r = readIntegerRow(cells, kLowestSectionCode, kHighestSectionCode);
                break;
            case item_row::kRockType:
                r = readIntegerRow(cells, 1, 2);
                break;
            case item_row::kProcess:
                r = readIntegerRow(cells, 1, 3);
                break;
            case item_row::kGrade:
                r = readGradeRow(cells);
                break;
            case item_row::kDepth: {
                // No sign check: a negative depth is refused by the calculation.
                const bool multiples = cells.cells.min.find('d') != std::string::npos;
                out.depthUnit = multiples ? DepthUnit::Multiple : DepthUnit::Millimetre;
                const auto read = multiples ? readMultiple : readDecimal;
                r.min = cells.min(read);
                r.max = cells.max(read);
                r.step = cells.step(read);
                settleCount(r, false);
                break;
            }
            default:
                r = readDecimalRow(cells);
                // Only the size rows and frk/fuk reach this check, and it runs before settleCount.
                // A negative step is not refused here; settleCount replaces it with the span.
                if (r.min < 0 || r.max < 0) return ItemRejection{row, negativeValueMessage(row)};
                settleCount(r, false);
                break;
        }
    }
    return out;
}

namespace {

// By section code, from the lowest.
constexpr std::array<SectionSizeRows, kHighestSectionCode> kSizeRows{{
    {item_row::kDiameter, -1},                          // circle: d
    {item_row::kDiameter, item_row::kEllipseStraight},  // ellipse: d, c
    {item_row::kLongSide, item_row::kShortSide},        // rectangle: a, b
    {item_row::kSquareSide, -1},                        // square: its side
}};

// Checked at compile time: each code's first row lies strictly between the section row and the
// depth row. A second row is present exactly when DescribeCode reports a second size, except for
// the highest code (the square).
constexpr bool everyCodeHasItsSizeRows() {
    for (int code = kLowestSectionCode; code <= kHighestSectionCode; ++code) {
        const SectionSizeRows& rows =
            kSizeRows[static_cast<std::size_t>(code - kLowestSectionCode)];
        const bool square = code == kHighestSectionCode;
        if (rows.first <= item_row::kSection || rows.first >= item_row::kDepth) return false;
        if ((rows.second >= 0) != (DescribeCode(code).hasSecondSize && !square)) return false;
    }
    return true;
}
static_assert(everyCodeHasItsSizeRows(), "every section code names the item rows of its sizes");

}  // namespace

SectionSizeRows sectionSizeRows(SectionCode code) {
    // A code outside the table is clamped to its nearest end, so codes below it get the first
    // row's sizes and codes above it get the last row's.
    const int c = std::clamp(static_cast<int>(code), kLowestSectionCode, kHighestSectionCode);
    return kSizeRows[static_cast<std::size_t>(c - kLowestSectionCode)];
}

// Counts per section value as sizes × depths × tail. The tail is the grade count times the
// rock-parameter candidates. For example, rock types 1 and 2 with 2 frk values, 2 fuk values and 2
// processes give frkCircle 4, frkOther 2 and fuk 2, so circleTail is 6 × grades and otherTail is 4
// × grades.
std::uint64_t candidateCount(const ItemRanges& ranges) {
    using namespace item_row;
    const auto n = [&ranges](int row) { return ranges[row].count; };
    // Per rock parameter type k: its values, the grades and, for a circle with k = 1, the
    // processes.
    std::uint64_t frkCircle = 0, frkOther = 0, fuk = 0;
    const ItemRange& rock = ranges[kRockType];
    for (std::uint64_t i = 0; i < rock.count; ++i) {
        const double k = rock.at(i);
        // Rock values come from a row clamped to 1..2, so any value other than 1 counts as fuk.
        if (k == 1) {
            frkCircle = saturatingAdd(frkCircle, saturatingMul(n(kFrk), n(kProcess)));
            frkOther = saturatingAdd(frkOther, n(kFrk));
        } else {
            fuk = saturatingAdd(fuk, n(kFuk));
        }
    }
    const std::uint64_t circleTail = saturatingMul(saturatingAdd(frkCircle, fuk), n(kGrade));
    const std::uint64_t otherTail = saturatingMul(saturatingAdd(frkOther, fuk), n(kGrade));

    std::uint64_t total = 0;
    const ItemRange& section = ranges[kSection];
    for (std::uint64_t i = 0; i < section.count; ++i) {
        // at() yields a double, and the cast truncates it to the section code.
        const int code = static_cast<int>(section.at(i));
        const SectionSizeRows rows = sectionSizeRows(SectionCode(code));
        std::uint64_t sizes = n(rows.first);
        if (rows.second >= 0) sizes = saturatingMul(sizes, n(rows.second));
        // Processes multiply only the frk candidates, and only for sections whose DescribeCode
        // sets circleRules.
        const std::uint64_t tail = DescribeCode(code).circleRules ? circleTail : otherTail;
        // Every step saturates, so a total beyond 2^64 - 1 stays at kCountSaturated, which is
        // above kCandidateLimit.
        total = saturatingAdd(total, saturatingMul(saturatingMul(sizes, n(kDepth)), tail));
    }
    return total;
}

// The static locals are built once on first call. The section row's max and note point into
// highestCode and codeNote, which stay alive because they are static too.
const std::array<ItemTableRow, 15>& formulaOneItemTable() {
    // The section row offers every code of the section table and names them in its note.
    static const std::string highestCode = std::to_string(kHighestSectionCode);
    static const std::string codeNote = SectionCodeNote();
    static const std::array<ItemTableRow, 15> rows = {{
        {"桩身截面类型", "1", highestCode.c_str(), "1", codeNote.c_str()},
        {"桩身直径 d(mm)", "1000", "2000", "500", "桩径取值范围"},
        {"椭圆直段长度 c(mm)", "1000", "2000", "500", "椭圆直段取值范围"},
        {"矩形桩长边尺寸 a(mm)", "2000", "3000", "500", "矩形桩长边取值范围"},
        {"矩形桩短边尺寸 b(mm)", "1500", "2000", "500", "矩形桩短边取值范围"},
        {"方桩边长 a(mm)", "1000", "2000", "500", "方桩边长取值范围"},
        {"嵌岩深度 hr(mm)", "2.0d", "3.0d", "1.0d", "矩形为短边倍数,也可直接输入数值(不可混用)"},
        {"岩石强度类型", "1", "2", "1", "岩石单轴抗压强度(frk)1/岩石地基极限承载力(fuk)2"},
        {"单轴抗压强度 frk(MPa)", "35.00", "40.00", "5.00", "岩石单轴抗压强度标准值取值应大于0"},
        {"地基极限承载力 fuk(MPa)", "35.00", "40.00", "5.00", "地基极限承载力标准值取值应大于0"},
        {"混凝土强度等级", "C25", "C30", "5", "混凝土强度等级范围C25～C60"},
        {"成桩工艺", "1", "2", "1", "人工挖孔1/泥浆护壁2/后注浆3"},
        {"", "", "", "", ""},
        {"筛选 Ra(kN)", "12000", "14000", "", "筛选条件一，输入0不起控制作用"},
        {"筛选 Rc(kN)", "6000", "8000", "", "筛选条件二，输入0不起控制作用"},
    }};
    return rows;
}

const std::array<ItemTableRow, 19>& formulaTwoItemTable() {
    static const std::array<ItemTableRow, 19> rows = [] {
        std::array<ItemTableRow, 19> r{};
        const auto& one = formulaOneItemTable();
        // The first twelve rows are copied; formula one's separator and filter rows (12..14) move
        // to 14..16, and the two soil switches take 12 and 13.
        for (std::size_t i = 0; i < static_cast<std::size_t>(item_row::kCount); ++i) r[i] = one[i];
        r[12] = {"负摩阻力是否考虑", "1", "", "", "不考虑0/考虑1"};
        r[13] = {"土侧阻力是否考虑", "0", "", "", "不考虑0/考虑1"};
        r[14] = {"", "", "", "", ""};
        r[15] = one[13];
        r[16] = one[14];
        r[17] = {"筛选 [Nk](kN)", "12000", "14000", "", "筛选条件三，输入0不起控制作用"};
        r[18] = {"筛选 [N](kN)", "6000", "8000", "", "筛选条件四，输入0不起控制作用"};
        return r;
    }();
    return rows;
}

bool readSoilSwitch(const std::string& text) { return readInteger(text) >= 1; }

// Only the min, max and step cells of the first twelve rows are copied into owned strings; the
// separator and filter rows are not part of ItemTexts.
ItemTexts defaultItemTexts() {
    ItemTexts texts;
    for (std::size_t row = 0; row < texts.size(); ++row) {
        const ItemTableRow& r = formulaOneItemTable()[row];
        texts[row] = {r.min, r.max, r.step};
    }
    return texts;
}

}  // namespace pile
