// The optimisation screen of the formula-two window: the soil switches of the item table, the
// soil columns and ratios of the lists, their sort and filter, fetch with the switches, and
// the list files with the appendix on the soil layers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/model/formula_one_window.h"
#include "app/model/formula_two_window.h"
#include "core/text_width.h"
#include "optimise/strict_number.h"
#include "tests/model/fake_platform.h"

namespace pile {
namespace {

// Each test gets a new fake platform and formula-two window. Members are built in declaration
// order, so `fake` exists before `window` takes its platform, and `input`, `screen` and `items`
// are references taken from that window.
class FormulaTwoOptimisationTest : public ::testing::Test {
  protected:
    test::FakePlatform fake;
    FormulaTwoWindow window{fake.platform};
    FormulaTwoInputScreen& input = window.formulaTwoInput();
    OptimisationScreen& screen = window.optimisationScreen();
    // In the item table, rows 12 and 13 hold the down-drag and side-resistance switches in column
    // 1. Rows 15 to 18 are the four filter rows, with the minimum in column 1 and the maximum in
    // column 2.
    Grid& items = screen.Grid1_Youhuaxuanxiang;

    // Every test here expects the item table and the lists to be reachable only after this click,
    // so it runs before any test body.
    void SetUp() override { window.cbt_YouHuaClick(); }

    // Down-drag goes to row 12 and side resistance to row 13, both written through editCell so the
    // table's edit handling runs.
    void setSwitches(const std::string& drag, const std::string& side) {
        items.editCell(12, 1, drag);
        items.editCell(13, 1, side);
    }
    // Tests pass "0", "0" to leave a filter row without control, as the note in row 18's last
    // column says.
    void setBounds(int row, const std::string& min, const std::string& max) {
        items.editCell(row, 1, min);
        items.editCell(row, 2, max);
    }
    // Gathers one field's text for every row in list order, so two lists can be compared one field
    // at a time.
    std::vector<std::string> column(const ResultList& list, ListField field) const {
        std::vector<std::string> cells;
        for (size_t r = 0; r < list.size(); ++r) cells.push_back(list.fieldText(r, field));
        return cells;
    }
    // Where a field stands in the lists, for what goes by position: headers, clicks, folding.
    int col(ListField field) const { return screen.rawList().layout().columnOf(field); }
};

// A new table has 19 rows, with down-drag switched on ("1") and side resistance off ("0"). The
// cases fix which cells of the switch rows, the filter rows and row 11 take edits. After a search
// 计算 is disabled, and editing a switch enables it again.
TEST_F(FormulaTwoOptimisationTest, TheItemTableHasTheSwitchAndFourFilterRows) {
    ASSERT_EQ(items.rowCount(), 19);
    EXPECT_EQ(items.cell(12, 0), "负摩阻力是否考虑");
    EXPECT_EQ(items.cell(12, 1), "1");
    EXPECT_EQ(items.cell(13, 1), "0");
    EXPECT_EQ(items.cell(17, 0), "筛选 [Nk](kN)");
    EXPECT_EQ(items.cell(18, 4), "筛选条件四，输入0不起控制作用");
    struct Case {
        int row, column;
        bool editable;
    };
    // Each case puts its row and column into the trace, so a failure names the cell.
    for (const Case c :
         {Case{12, 1, true}, Case{12, 2, false}, Case{13, 3, false}, Case{14, 1, false},
          Case{15, 1, true}, Case{18, 2, true}, Case{18, 3, false}, Case{11, 3, true}}) {
        SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.column));
        EXPECT_EQ(items.cellEditable(c.row, c.column), c.editable);
    }
    screen.cbt_YHcomputeClick();
    // ASSERT, because the enable check below only means something if the search disabled the
    // button first.
    ASSERT_FALSE(screen.cbt_YHcompute.enabled());
    items.editCell(13, 1, "1");  // a switch edit enables 计算
    EXPECT_TRUE(screen.cbt_YHcompute.enabled());
}

// The refused switch is quoted in the message as a minimum value under its item name. The click
// must come back false from dispatchEvent with exactly one error shown, and no rows may be listed.
TEST_F(FormulaTwoOptimisationTest, ASoilSwitchThatIsNotAnIntegerNamesItsRow) {
    setSwitches("1", "是");
    EXPECT_FALSE(dispatchEvent(fake.errors, [this] { screen.cbt_YHcomputeClick(); }));
    EXPECT_EQ(fake.errors.shown,
              std::vector<std::string>{"优化项“土侧阻力是否考虑”的最小值“是”不是有效的整数"});
    EXPECT_TRUE(screen.rawList().empty());
}

// The default switches give 360 piles, each with drag id 1 and side id 0, and the input screen's
// check boxes follow the switches. Row 0's soil cells are then compared with one pile computed by
// hand.
TEST_F(FormulaTwoOptimisationTest, TheDefaultSearchConsidersTheDownDragLoadAndFetchRestoresIt) {
    screen.cbt_YHcomputeClick();
    const ResultList& raw = screen.rawList();
    ASSERT_EQ(raw.size(), 360u);
    EXPECT_EQ(screen.lb_YHxingxi.text(), "计算完成，桩数：360 根");
    EXPECT_TRUE(input.ckb_fumozhuli.checked());
    EXPECT_FALSE(input.ckb_zhengmozhuli.checked());
    for (size_t r = 0; r < raw.size(); ++r) {
        ASSERT_EQ(raw.fieldText(r, ListField::IdQgn), "1");
        ASSERT_EQ(raw.fieldText(r, ListField::IdFsk), "0");
    }
    // Every soil cell is what the input screen showed for that pile computed by hand.
    test::FakePlatform p;
    // The pile is computed on a separate platform and window, so the tested window's counters and
    // lists stay untouched. The ticked box, 2.0d, 35.00 and index 0 for grade and process are the
    // inputs row 0 must match.
    FormulaTwoWindow byHand(p.platform);
    FormulaTwoInputScreen& s = byHand.formulaTwoInput();
    s.ckb_fumozhuli.setChecked(true);
    s.cbe_hr.setText("2.0d");
    s.edt_frk.setText("35.00");
    s.cbb_hnt.setIndex(0);
    s.cbb_czgy.setIndex(0);
    s.cbt_computeClick();
    EXPECT_EQ(raw.fieldText(0, ListField::Ra), s.edt_ra.text());
    EXPECT_EQ(raw.fieldText(0, ListField::Qgn), s.edt_Qgn.text());
    EXPECT_EQ(raw.fieldText(0, ListField::NkLimit), s.edt_Nkxianzhi.text());
    EXPECT_EQ(raw.fieldText(0, ListField::NLimit), s.edt_Nxianzhi.text());
    // The ratio is taken from the shown texts: 100·[Nk]/Ra. For example, a [Nk] of 6000 and an Ra
    // of 8000 give 75, and a percent sign is appended.
    const double nkRatio = 100 * readDecimal(s.edt_Nkxianzhi.text()) / readDecimal(s.edt_ra.text());
    EXPECT_EQ(raw.fieldText(0, ListField::NkRatio), FormatFixed(nkRatio, 10, 0) + "%");

    // A fetch sets the check boxes from the row, whatever they show now.
    input.ckb_fumozhuli.setChecked(false);
    input.ckb_zhengmozhuli.setChecked(true);
    // A double click fetches row 5. The check boxes are set from the row's ids (drag on, side
    // off), even though they were flipped just before. The result fields stay empty and Compute
    // shows, so the fetched pile still has to be computed.
    screen.Grid2_YouhuajieguoCellDblClick(5);
    EXPECT_TRUE(input.ckb_fumozhuli.checked());
    EXPECT_FALSE(input.ckb_zhengmozhuli.checked());
    EXPECT_TRUE(input.edt_Qgn.text().empty());
    EXPECT_TRUE(input.edt_Nkxianzhi.text().empty());
    EXPECT_TRUE(input.cbt_compute.visible());
}

// With both switches at 0 or below ("-3" counts as off), every column formula one lists must equal
// formula two's. Qgn is then 0, [Nk] equals Ra, and both ratios read "100%".
TEST_F(FormulaTwoOptimisationTest, WithoutSoilTermsTheSharedColumnsAreThoseOfFormulaOne) {
    setSwitches("-3", "0");
    screen.cbt_YHcomputeClick();
    // The reference is formula one's default search on its own platform. Both lists must have the
    // same length before the columns are compared.
    test::FakePlatform p;
    FormulaOneWindow one(p.platform);
    one.cbt_YouHuaClick();
    one.optimisationScreen().cbt_YHcomputeClick();
    const ResultList& two = screen.rawList();
    const ResultList& first = one.optimisationScreen().rawList();
    ASSERT_EQ(two.size(), first.size());
    // Only formula one's columns are compared, so the extra formula-two columns are not checked
    // here. The header goes into the failure message.
    for (const ListColumn& c : first.layout().columns)
        EXPECT_EQ(column(two, c.field), column(first, c.field)) << c.header;
    EXPECT_EQ(two.fieldText(0, ListField::Qgn), "0");
    EXPECT_EQ(two.fieldText(0, ListField::NkLimit), two.fieldText(0, ListField::Ra));
    EXPECT_EQ(two.fieldText(0, ListField::NkRatio), "100%");
    EXPECT_EQ(two.fieldText(0, ListField::NRatio), "100%");
    EXPECT_EQ(two.fieldText(0, ListField::IdQgn), "0");
    EXPECT_FALSE(input.ckb_fumozhuli.checked());

    setSwitches("5", "1");  // any integer from 1 up switches on
    screen.cbt_YHcomputeClick();
    EXPECT_TRUE(input.ckb_fumozhuli.checked());
    EXPECT_TRUE(input.ckb_zhengmozhuli.checked());
    EXPECT_EQ(screen.rawList().fieldText(0, ListField::IdFsk), "1");

    // "yes" is refused like "是". The list filled by the search just before is emptied rather than
    // kept.
    setSwitches("yes", "1");
    EXPECT_FALSE(dispatchEvent(fake.errors, [this] { screen.cbt_YHcomputeClick(); }));
    EXPECT_TRUE(screen.rawList().empty());
}

// The ratio and limit columns sort when their headers are clicked. The first click sorts
// ascending, marks the header with ▲ and reports the sort in the status. The unmarked ratio header
// carries a leading blank that the marked one drops. Clicking another column restores the previous
// header. Qgn cannot be sorted and gets the message listing the sortable columns.
TEST_F(FormulaTwoOptimisationTest, TheLimitAndRatioColumnsSortAndMarkTheirHeaders) {
    screen.cbt_YHcomputeClick();
    const ResultList& raw = screen.rawList();
    const ListGrid& grid = screen.Grid2_Youhuajieguo;
    const int nk = col(ListField::NkLimit), nkRatio = col(ListField::NkRatio),
              nRatio = col(ListField::NRatio);
    EXPECT_EQ(grid.headers()[nk], "[Nk](kN)");
    EXPECT_EQ(grid.headers()[nkRatio], " [Nk]/Ra");

    screen.Grid2_YouhuajieguoHeaderClick(nkRatio);
    EXPECT_EQ(screen.lb_YHxingxi.text(), "[Nk]/Ra升序排列完成");
    EXPECT_EQ(grid.headers()[nkRatio], "[Nk]/Ra▲");
    // The percent sign is cut and the rest read as a number. Comparing the texts would put "100%"
    // before "95%".
    for (size_t r = 1; r < raw.size(); ++r) {
        const std::string a = raw.fieldText(r - 1, ListField::NkRatio),
                          b = raw.fieldText(r, ListField::NkRatio);
        ASSERT_LE(readDecimal(a.substr(0, a.size() - 1)), readDecimal(b.substr(0, b.size() - 1)));
    }
    // Three clicks on the same header sort ascending, then descending, then ascending again.
    for (const char* status : {"[N]/Rc升序排列完成", "[N]/Rc降序排列完成", "[N]/Rc升序排列完成"}) {
        screen.Grid2_YouhuajieguoHeaderClick(nRatio);
        EXPECT_EQ(screen.lb_YHxingxi.text(), status);
    }
    EXPECT_EQ(grid.headers()[nRatio], "[N]/Rc▲");
    EXPECT_EQ(grid.headers()[nkRatio], " [Nk]/Ra");
    screen.Grid2_YouhuajieguoHeaderClick(nk);
    EXPECT_EQ(screen.lb_YHxingxi.text(), "[Nk]升序排列完成");
    screen.Grid2_YouhuajieguoHeaderClick(col(ListField::Qgn));
    EXPECT_EQ(screen.lb_YHxingxi.text(), "仅支持d、Ra、Rc、[Nk]、[N]及比率排序");
}

// The drag load and the one-layer soil make some limits negative. The two ASSERTs make sure the
// list has rows of both signs, so the filter's dropping is really exercised.
TEST_F(FormulaTwoOptimisationTest, TheFilterBoundsAllFourValuesAndDropsNegativeLimits) {
    // A down-drag load large enough to turn some limits negative.
    NegativeFrictionScreen& drag = window.dragScreen();
    drag.cbe_Junbuhezai.setText("100");
    Grid& layers = drag.Grid1_Fumozhulijisuan;
    layers.editCell(0, drag_col::kBottom, "-30");
    layers.editCell(0, drag_col::kUnitWeight, "18");
    layers.editCell(0, drag_col::kXi, "0.4");
    layers.editCell(0, drag_col::kQsik, "100");
    screen.cbt_YHcomputeClick();
    const ResultList& raw = screen.rawList();
    size_t nonNegative = 0;
    for (size_t r = 0; r < raw.size(); ++r)
        nonNegative +=
            raw.fieldValue(r, ListField::NkLimit) >= 0 && raw.fieldValue(r, ListField::NLimit) >= 0;
    ASSERT_LT(nonNegative, raw.size());
    ASSERT_GT(nonNegative, 0u);

    // All four bounds are 0, so none controls. Rows with a negative [Nk] or [N] are still dropped,
    // leaving exactly the count found above. The filtered list must share formula two's layout
    // object.
    for (int row : {15, 16, 17, 18}) setBounds(row, "0", "0");
    screen.cbt_YHsaixuanClick();
    EXPECT_EQ(screen.filteredList().size(), nonNegative);
    EXPECT_EQ(&screen.filteredList().layout(), &formulaTwoListLayout());

    // Bounding [Nk] on both sides with row 3's shown text keeps only rows whose text is the same.
    // The other three rows stay at 0/0.
    const std::string nk = raw.fieldText(3, ListField::NkLimit);
    setBounds(17, nk, nk);
    screen.cbt_YHsaixuanClick();
    for (size_t r = 0; r < screen.filteredList().size(); ++r)
        EXPECT_EQ(screen.filteredList().fieldText(r, ListField::NkLimit), nk);
}

// The fold button is pressed three times. In every state the five soil value columns are shown,
// the two id columns are hidden, and Note and Depth are shown or hidden together.
TEST_F(FormulaTwoOptimisationTest, FoldLeavesTheSoilColumnsShownAndTheSwitchColumnsHidden) {
    const ListGrid& grid = screen.Grid2_Youhuajieguo;
    for (int press = 0; press < 3; ++press) {
        SCOPED_TRACE(press);
        for (ListField field : {ListField::Qgn, ListField::NkLimit, ListField::NkRatio,
                                ListField::NLimit, ListField::NRatio})
            EXPECT_TRUE(grid.columnVisible(col(field)));
        EXPECT_FALSE(grid.columnVisible(col(ListField::IdQgn)));
        EXPECT_FALSE(grid.columnVisible(col(ListField::IdFsk)));
        EXPECT_EQ(grid.columnVisible(col(ListField::Note)),
                  grid.columnVisible(col(ListField::Depth)));
        screen.cbt_zhangkaiClick();
    }
}

// The list files of the default search: 210 columns, the soil columns, the appendix.
TEST_F(FormulaTwoOptimisationTest, TheListFilesCarryTheSoilColumnsAndTheAppendix) {
    screen.cbt_YHcomputeClick();
    // The time text goes into the file's time line. With no filter applied, the file kind is Raw.
    const auto file = screen.shownListFile(test::kFixedTime);
    ASSERT_TRUE(file.has_value());
    EXPECT_EQ(file->kind, ListFileKind::Raw);
    const std::vector<std::string>& lines = file->lines;
    // The title sits between two runs of 93 '=', and the dash rule under it is 210 wide, the width
    // of every data line.
    const std::string equals93(93, '=');
    EXPECT_EQ(lines[0], equals93 + " 嵌岩桩优化计算原始结果 " + equals93);
    EXPECT_EQ(lines[1], std::string(210, '-'));
    EXPECT_TRUE(lines[2].ends_with("桩身强度  下拉荷载  荷载限值  荷载比率  荷载限值  荷载比率 "));
    EXPECT_TRUE(lines[3].ends_with("Rc(kN)    Qgn(kN)  [Nk](kN)   [Nk]/Ra   [N](kN)   [N]/Rc  "));

    const ResultList& raw = screen.rawList();
    // r7 gives a cell PadLeft to 7 and then trailing blanks. For example, "8410" with 3 blanks
    // takes 10 columns.
    const auto r7 = [](const std::string& t, int blanks) {
        return PadLeft(t, " ", 7) + Spaces(blanks);
    };
    const auto cell = [&raw](ListField field) { return raw.fieldText(0, field); };
    // This is the end of row 0's line. The grade C25 is centred in 8 with 2 blanks after it, and
    // the last ratio has only 2 trailing blanks.
    const std::string tail = r7(cell(ListField::Ra), 3) + PadCenter("C25", " ", 8) + "  " +
                             r7(cell(ListField::Rc), 3) + r7(cell(ListField::Qgn), 3) +
                             r7(cell(ListField::NkLimit), 3) + r7(cell(ListField::NkRatio), 3) +
                             r7(cell(ListField::NLimit), 3) + r7(cell(ListField::NRatio), 2);
    EXPECT_EQ(lines[5].substr(lines[5].size() - tail.size()), tail);
    // DisplayWidth is used rather than size(), because the line holds Chinese text whose UTF-8
    // bytes outnumber its columns.
    EXPECT_EQ(DisplayWidth(lines[5]), 210);

    // The time line, an empty line, then the 65-column appendix of one drag layer.
    const std::vector<std::string> appendix = {
        std::string("计算时间：") + test::kFixedTime,
        "",
        std::string(65, '*'),
        "*  附录：桩侧土体参数                                           *",
        "*    1、 桩侧土体负摩阻力参数                                   *",
        "*        -----------------------------------------------------  *",
        "*        土层    地面标高    桩顶标高       地面大面积荷载      *",
        "*        数 m      Eg(m)       Ep(m)             p(kPa)         *",
        "*        -----------------------------------------------------  *",
        // "*", 8 blanks, R(3) m, 4, R(8) Eg, 4, R(8) Ep, 5, R(13) p, 10, "*"
        "*" + Spaces(8) + "  1" + Spaces(4) + "  -0.300" + Spaces(4) + "  -0.900" + Spaces(5) +
            "        10.00" + Spaces(10) + "*",
        "*        -----------------------------------------------------  *",
        "*        土层    层底标高    土体重度    负摩阻力    土层侧阻   *",
        "*        序号      Ei(m)    γi(kN/m3)   系数ξni    qsik(kPa)  *",
        "*        -----------------------------------------------------  *",
        // "*", 8, R(3) layer, 5, R(8) Ei, 4, R(7) gamma, 5, R(6) xi, 6, R(7) qsik, 4, "*"
        "*" + Spaces(8) + "  1" + Spaces(5) + " -10.000" + Spaces(4) + "  17.00" + Spaces(5) +
            "  0.30" + Spaces(6) + "  25.00" + Spaces(4) + "*",
        "*        -----------------------------------------------------  *",
        "*    2、 桩侧土体侧阻力不考虑。                                 *",
        std::string(65, '*'),
    };
    // This guards the iterator subtraction below from stepping before begin().
    ASSERT_GE(lines.size(), appendix.size());
    EXPECT_EQ(
        std::vector<std::string>(lines.end() - static_cast<long>(appendix.size()), lines.end()),
        appendix);
}

// Drag is off and side resistance on. A second side layer is typed as 2.5 m with a qsik of 60. The
// filtered file ends in the 50-wide appendix. Typed cells keep their text ("2.5", "60"), while the
// default first layer reads "10.000" and "40.00".
TEST_F(FormulaTwoOptimisationTest, AFilteredFileWithoutDragLoadHasTheNarrowAppendix) {
    setSwitches("0", "1");
    window.sideScreen().cbb_ZhengTuchengshu.setIndex(1);
    window.sideScreen().Grid1_Zhengmozhulijisuan.editCell(1, side_col::kThickness, "2.5");
    window.sideScreen().Grid1_Zhengmozhulijisuan.editCell(1, side_col::kQsik, "60");
    screen.cbt_YHcomputeClick();
    for (int row : {15, 16, 17, 18}) setBounds(row, "0", "0");
    screen.cbt_YHsaixuanClick();
    const auto file = screen.shownListFile(test::kFixedTime);
    ASSERT_TRUE(file.has_value());
    EXPECT_EQ(file->kind, ListFileKind::Filtered);
    const std::vector<std::string> appendix = {
        std::string(50, '*'),
        "*  附录：桩侧土体参数                            *",
        "*    1、 桩侧土负摩阻力不考虑。                  *",
        "*    2、 桩侧土体侧阻力参数                      *",
        "*        -------------------------------------   *",
        "*        土层    土层    土层厚度    土层侧阻    *",
        "*        数 n    序号      li(m)     qsik(kPa)   *",
        "*        -------------------------------------   *",
        // "*", 8, R(3) n, 5, R(3) layer, 5, R(7) li, 5, R(7) qsik, 5, "*"
        "*" + Spaces(8) + "  2" + Spaces(5) + "  1" + Spaces(5) + " 10.000" + Spaces(5) +
            "  40.00" + Spaces(5) + "*",
        "*" + Spaces(8) + "  2" + Spaces(5) + "  2" + Spaces(5) + "    2.5" + Spaces(5) +
            "     60" + Spaces(5) + "*",
        "*        -------------------------------------   *",
        std::string(50, '*'),
    };
    const auto& lines = file->lines;
    EXPECT_EQ(
        std::vector<std::string>(lines.end() - static_cast<long>(appendix.size()), lines.end()),
        appendix);
    // find returns a byte offset. The 93 '=' are one byte each, so the title's leading blank
    // starts at byte 93.
    EXPECT_EQ(lines[0].find(" 嵌岩桩优化计算筛选结果 "), 93u);
}

// Ratios come from the texts shown in the list's rounding mode. 15000 and 12000 give "80%", and
// -2500 over 10000 gives "-25%". When the shown Ra is 0, the case expects the unrounded 3/4, which
// is 75%. An Ra that is itself 0 gives "0%".
TEST(ResultListRatios, RatiosComeFromTheShownTextsAndNeverDivideByZero) {
    struct Case {
        const char* name;
        double ra, nk;
        RoundingMode mode;
        const char* ratio;
    };
    const Case cases[] = {
        {"shown texts", 15000, 12000, RoundingMode::Units, "80%"},
        // 12000 / 14900 shown, 80.05% unrounded
        {"rounded texts", 14996, 12004, RoundingMode::Hundreds, "81%"},
        {"negative limit", 10000, -2500, RoundingMode::Units, "-25%"},
        {"shown Ra of 0", 4, 3, RoundingMode::Tens, "75%"},
        {"Ra of 0", 0, 0, RoundingMode::Units, "0%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case builds a new one-row list. Rc equals Ra and [N] equals [Nk], so both ratio
        // columns must show the same text.
        ResultList list(formulaTwoListLayout());
        ListRowValues v;
        v.ra = c.ra;
        v.rc = c.ra;
        v.nkLimit = c.nk;
        v.nLimit = c.nk;
        v.mode = c.mode;
        list.append(v);
        EXPECT_EQ(list.fieldText(0, ListField::NkRatio), c.ratio);
        EXPECT_EQ(list.fieldText(0, ListField::NRatio), c.ratio);
    }
}

}  // namespace
}  // namespace pile
