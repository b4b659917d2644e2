// The optimisation screen of the formula-one window: the search through the input screen, its
// numbering and stops, the sort with its marks, the filter, fetch, fold and save of the lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/model/formula_one_window.h"
#include "books/text_file.h"
#include "core/text_width.h"
#include "optimise/strict_number.h"
#include "tests/model/fake_platform.h"

namespace pile {
namespace {

// Each test gets a fresh fake platform and window. The members are declared in this order so that
// the fake exists before the window is built on it, and so that the screen and grid references are
// bound from that window.
class OptimisationScreenTest : public ::testing::Test {
  protected:
    // The fake collects shown errors and messages, holds the permission switch, and gives the
    // documents folder that the save tests read back.
    test::FakePlatform fake;
    FormulaOneWindow window{fake.platform};
    InputScreen& input = window.inputScreen();
    OptimisationScreen& screen = window.optimisationScreen();
    // Rows 0 to 12 are search items, with min, max and step in columns 1 to 3. Rows 13 and 14 hold
    // the Ra and Rc filter bounds, whose columns 1 and 2 are min and max.
    Grid& items = screen.Grid1_Youhuaxuanxiang;

    // The optimisation screen is opened through the window's own button, so every test starts in
    // optimisation mode with the default items.
    void SetUp() override { window.cbt_YouHuaClick(); }

    // Types min, max and step into an item row.
    void setItem(int row, const std::string& min, const std::string& max, const std::string& step) {
        // editCell reports whether the cell took the edit; the result is ignored here because only
        // editable item cells are typed.
        items.editCell(row, 1, min);
        items.editCell(row, 2, max);
        items.editCell(row, 3, step);
    }
    // Collects every cell of one list row in display order. The last cell is the note, which is
    // empty in the default search.
    std::vector<std::string> rowTexts(const ResultList& list, size_t row) const {
        std::vector<std::string> cells;
        for (int c = 0; c < list.columnCount(); ++c) cells.push_back(list.cellText(row, c));
        return cells;
    }
    std::vector<std::string> column(const ResultList& list, ListField field) const {
        std::vector<std::string> cells;
        // Gathers one field down the whole list. It is used to count sections by position and to
        // compare the order of two lists.
        for (size_t r = 0; r < list.size(); ++r) cells.push_back(list.fieldText(r, field));
        return cells;
    }
    // Where a field stands in the lists, for what goes by position: headers, clicks, folding.
    int col(ListField field) const { return screen.rawList().layout().columnOf(field); }
    // One candidate typed by hand into a fresh window and computed there.
    struct Shown {
        // The three texts the input screen shows after its own compute. They are compared as
        // strings, so the lists must format exactly as that screen does.
        std::string kesair, ra, rc;
    };
    // Runs in its own platform and window, so the fixture's pile counter, lists and input screen
    // are left untouched. section, grade and process are combo-box indexes.
    Shown computeByHand(int section, const std::string& dd, const std::string& tyzd,
                        const std::string& hr, bool fuk, const std::string& rock, int grade,
                        int process) {
        test::FakePlatform p;
        FormulaOneWindow w(p.platform);
        InputScreen& s = w.inputScreen();
        // Index 0 is the circle, 1 the ellipse, and 2 both rectangles and squares, as the mapping
        // in the default-search test shows.
        s.cbb_jmlx.setIndex(section);
        s.cbe_dd.setText(dd);
        s.cbe_tyzd.setText(tyzd);
        s.cbe_hr.setText(hr);
        // fuk selects the fuk radio button and types the rock value into its edit; otherwise the
        // value goes into the frk edit.
        if (fuk) {
            s.rdb_fuk.select();
            s.edt_fuk.setText(rock);
        } else {
            s.edt_frk.setText(rock);
        }
        // The grade index is the concrete number less 25, divided by 5: C25 gives 0 and C30 gives
        // 1.
        s.cbb_hnt.setIndex(grade);
        s.cbb_czgy.setIndex(process);
        s.cbt_computeClick();
        return {s.edt_kesair.text(), s.edt_ra.text(), s.edt_rc.text()};
    }
};

// Covers entering optimisation mode, then leaving it before and after a pile has been computed by
// hand.
TEST_F(OptimisationScreenTest, OpeningSetsOptimisationModeAndLeavingFollowsThePileCounter) {
    EXPECT_FALSE(window.MainFormLayer.visible());
    EXPECT_TRUE(window.YouHuaFormLayer.visible());
    EXPECT_TRUE(window.optimisationMode());
    EXPECT_EQ(screen.lb_youhuabiaoti.text(), "嵌岩桩优化设计");
    // The depth item's minimum is written in multiples of the diameter.
    EXPECT_EQ(items.cell(6, 1), "2.0d");
    EXPECT_EQ(items.cell(13, 0), "筛选 Ra(kN)");
    EXPECT_TRUE(screen.cbt_YHcompute.enabled());
    EXPECT_FALSE(screen.cbt_YHsaixuan.enabled());
    EXPECT_FALSE(screen.cbt_YHsave.enabled());
    EXPECT_FALSE(screen.pb_YH_jingdu.visible());

    screen.cbt_YHcomputeClick();
    window.cbt_YHfanhuiClick();
    EXPECT_FALSE(window.optimisationMode());
    EXPECT_TRUE(window.MainFormLayer.visible());
    // The search computed 360 piles, none by hand: Compute is offered, not Result.
    EXPECT_TRUE(input.cbt_compute.visible());
    EXPECT_FALSE(input.cbt_View.visible());
    // Piles computed by the search do not add to the counter, and no text reaches the book.
    EXPECT_EQ(window.pileCounter(), 0);
    EXPECT_TRUE(window.bookScreen().meo_jisuanjieguo_Doc.lines().empty());

    // A hand compute raises the counter. After a round trip through the optimisation screen,
    // Result is offered instead of Compute.
    input.cbt_computeClick();
    window.cbt_YouHuaClick();
    window.cbt_YHfanhuiClick();
    EXPECT_TRUE(input.cbt_View.visible());
    EXPECT_FALSE(input.cbt_compute.visible());
}

TEST_F(OptimisationScreenTest, OnlyItemAndFilterCellsTakeEditsAndEnableTheirButton) {
    // Computing and then filtering first leaves both buttons disabled, so the final checks show
    // that the accepted edits enabled them again.
    screen.cbt_YHcomputeClick();
    ASSERT_FALSE(screen.cbt_YHcompute.enabled());
    ASSERT_TRUE(screen.cbt_YHsaixuan.enabled());
    screen.cbt_YHsaixuanClick();
    ASSERT_FALSE(screen.cbt_YHsaixuan.enabled());

    struct Case {
        int row, column;
        bool editable;
    };
    // The cases cover a label cell, column 4, the locked row 12, a filter step cell, a filter max
    // cell and an item step cell.
    for (const Case c : {Case{0, 0, false}, Case{0, 4, false}, Case{12, 1, false},
                         Case{13, 3, false}, Case{14, 2, true}, Case{11, 3, true}}) {
        SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.column));
        items.selectCell(c.row, c.column);
        EXPECT_EQ(items.editable(), c.editable);
        // A refused edit returns false. The accepted filter edit re-enables Filter, and the
        // accepted item edit re-enables Compute.
        EXPECT_EQ(items.editCell(c.row, c.column, "7"), c.editable);
    }
    EXPECT_TRUE(screen.cbt_YHsaixuan.enabled());
    EXPECT_TRUE(screen.cbt_YHcompute.enabled());
}

TEST_F(OptimisationScreenTest, TheDefaultSearchListsThreeHundredSixtyPilesInOrder) {
    screen.cbt_YHcomputeClick();
    const ResultList& raw = screen.rawList();
    ASSERT_EQ(raw.size(), 360u);
    EXPECT_EQ(screen.lb_YHxingxi.text(), "计算完成，桩数：360 根");
    EXPECT_EQ(screen.lb_YHxingxi.textColour(), TextColour::Black);
    EXPECT_FALSE(screen.cbt_YHcompute.enabled());
    EXPECT_TRUE(screen.cbt_YHsaixuan.enabled());
    EXPECT_TRUE(screen.cbt_YHsave.enabled());
    // The number is padded to the digits of the count: with 360 piles it takes three digits, and
    // with one candidate (next test) it takes one.
    EXPECT_EQ(raw.fieldText(0, ListField::PileNumber), "ZH-001");
    EXPECT_EQ(raw.fieldText(359, ListField::PileNumber), "ZH-360");

    // The first candidate is a circle of d 1000 at depth 2.0d with frk 35.00, the first process
    // and C25.
    const Shown first = computeByHand(0, "1000", "0", "2.0d", false, "35.00", 0, 0);
    // A circle shows "-" for its second size, and rock type "1" means the frk value was given.
    EXPECT_EQ(rowTexts(raw, 0),
              (std::vector<std::string>{"ZH-001", "圆  桩", "1000", "-", first.ra, first.rc, "2.0d",
                                        "1", "35.00", "干 作 业", first.kesair, "C25", ""}));
    // Row 1 differs from row 0 in its process, which takes index 1 in the mapping used below.
    EXPECT_EQ(raw.fieldText(1, ListField::Process), "泥浆护壁");

    // 72 circles, 144 ellipses, 96 rectangles, 48 squares, in that order; the 16 rectangles
    // of 2000 by 2000 are listed as squares.
    const std::vector<std::string> sections = column(raw, ListField::Section);
    // The counts add up as 72 + 144 + 80 + 16 + 48 = 360, split at rows 72, 216 and 312.
    EXPECT_EQ(std::count(sections.begin(), sections.begin() + 72, "圆  桩"), 72);
    EXPECT_EQ(std::count(sections.begin() + 72, sections.begin() + 216, "椭圆桩"), 144);
    EXPECT_EQ(std::count(sections.begin() + 216, sections.begin() + 312, "矩形桩"), 80);
    EXPECT_EQ(std::count(sections.begin() + 216, sections.begin() + 312, "方  桩"), 16);
    EXPECT_EQ(std::count(sections.begin() + 312, sections.end(), "方  桩"), 48);
    // Row 312 is the first square. Both sizes are equal, and its depth is written in multiples of
    // b.
    EXPECT_EQ(raw.fieldText(312, ListField::Size1), raw.fieldText(312, ListField::Size2));
    EXPECT_EQ(raw.fieldText(312, ListField::Depth).back(), 'b');

    // Every listed text is what the input screen shows for that pile typed by hand.
    for (size_t row : {size_t{5}, size_t{100}, size_t{221}, size_t{250}, size_t{359}}) {
        SCOPED_TRACE(row);
        const auto cell = [&](ListField field) { return raw.fieldText(row, field); };
        const std::string shape = cell(ListField::Section), process = cell(ListField::Process);
        const int section = shape == "圆  桩" ? 0 : shape == "椭圆桩" ? 1 : 2;
        const int processItem = process == "泥浆护壁" ? 1 : process == "后 注 浆" ? 2 : 0;
        // For example, "C30" gives substr "30", and (30 - 25) / 5 = 1.
        const int grade = (std::stoi(cell(ListField::Grade).substr(1)) - 25) / 5;
        const Shown s = computeByHand(section, cell(ListField::Size1),
                                      section == 0 ? "0" : cell(ListField::Size2),
                                      cell(ListField::Depth), cell(ListField::RockType) == "2",
                                      cell(ListField::RockValue), grade, processItem);
        EXPECT_EQ(cell(ListField::Ra), s.ra);
        EXPECT_EQ(cell(ListField::Rc), s.rc);
        EXPECT_EQ(cell(ListField::Kesair), s.kesair);
    }
    // The input screen holds the last candidate.
    EXPECT_EQ(input.cbe_dd.text(), "2000");
    EXPECT_EQ(input.edt_fuk.text(), "40.00");
    EXPECT_EQ(window.pileCounter(), 0);
    EXPECT_EQ(window.bookSaveState(), 3);
}

TEST_F(OptimisationScreenTest, ASingleCandidateIsNumberedWithOneDigit) {
    // Setting max equal to min on these rows leaves each with one value. Together with the rest of
    // the defaults, this makes exactly one candidate.
    for (int row : {0, 1, 6, 7, 8, 10, 11}) items.editCell(row, 2, items.cell(row, 1));
    screen.cbt_YHcomputeClick();
    ASSERT_EQ(screen.rawList().size(), 1u);
    EXPECT_EQ(screen.rawList().fieldText(0, ListField::PileNumber), "ZH-1");
    EXPECT_EQ(screen.lb_YHxingxi.text(), "计算完成，桩数：1 根");
}

TEST_F(OptimisationScreenTest, ARefusedCandidateStopsTheSearchWithPlainNumbers) {
    // Row 0 picks section kinds 1 and 2, which are circle and ellipse here. The 72 circles are
    // computed, and then the first ellipse, with c = 0, is refused.
    setItem(0, "1", "2", "1");
    setItem(2, "0", "1000", "500");  // the first ellipse has c = 0
    screen.cbt_YHcomputeClick();
    const ResultList& raw = screen.rawList();
    ASSERT_EQ(raw.size(), 72u);
    // A stopped search numbers its rows plainly, without the prefix or padding.
    EXPECT_EQ(raw.fieldText(0, ListField::PileNumber), "1");
    EXPECT_EQ(raw.fieldText(71, ListField::PileNumber), "72");
    EXPECT_EQ(screen.lb_YHxingxi.text(), "运行中止，主界面可查看中止位置、原因");
    // The red colour tells a refusal apart from a cancel, which keeps the status black.
    EXPECT_EQ(screen.lb_YHxingxi.textColour(), TextColour::Red);
    EXPECT_TRUE(screen.cbt_YHcompute.enabled());
    EXPECT_FALSE(screen.cbt_YHsave.enabled());
    // The input screen shows where and why.
    EXPECT_EQ(input.cbb_jmlx.index(), 1);
    EXPECT_EQ(input.lb_shuoming.text(), "椭圆直段长度数据有错");
    EXPECT_TRUE(input.lb_shuoming.visible());
}

TEST_F(OptimisationScreenTest, BadItemsStopTheSearchBeforeAnyCandidate) {
    // Only circles are searched, and the diameter range starts at 0, so the first candidate is
    // refused before any row is added.
    setItem(0, "1", "1", "1");
    setItem(1, "0", "1000", "500");
    screen.cbt_YHcomputeClick();
    EXPECT_TRUE(screen.rawList().empty());
    EXPECT_EQ(input.lb_shuoming.text(), "桩身直径数据有错");

    // A negative diameter is caught by its own check, whose message goes to the status line in
    // red.
    setItem(1, "-100", "1000", "500");
    screen.cbt_YHcomputeClick();
    EXPECT_EQ(screen.lb_YHxingxi.text(), "桩径不能为负值");
    EXPECT_EQ(screen.lb_YHxingxi.textColour(), TextColour::Red);
    EXPECT_TRUE(screen.rawList().empty());

    // Too many combinations: refused before anything is computed, as a bad item is.
    setItem(1, "1000", "2000", "0.001");
    setItem(2, "1000", "2000", "0.001");
    setItem(0, "1", "2", "1");
    screen.cbt_YHcomputeClick();
    EXPECT_EQ(screen.lb_YHxingxi.text(), kTooManyCandidatesMessage);
    EXPECT_TRUE(screen.rawList().empty());

    // A cell that is not a number is an error the window does not handle itself; it names the
    // item and the column.
    setItem(0, "1", "4", "1");
    setItem(1, "1000", "2000", "500");
    setItem(2, "1000", "2000", "500");
    screen.cbt_YHcomputeClick();
    ASSERT_FALSE(screen.rawList().empty());
    setItem(1, "1000", "2000", "abc");
    // The parse error escapes the click handler. dispatchEvent returns false, and the fake shows
    // the message exactly once.
    EXPECT_FALSE(dispatchEvent(fake.errors, [this] { screen.cbt_YHcomputeClick(); }));
    ASSERT_EQ(fake.errors.shown.size(), 1u);
    EXPECT_EQ(fake.errors.shown[0], "优化项“桩身直径 d(mm)”的步进值“abc”不是有效的数值");
    EXPECT_TRUE(screen.rawList().empty());  // emptied first, as before
    EXPECT_EQ(screen.lb_YHxingxi.text(), "");
}

TEST_F(OptimisationScreenTest, AFilterBoundThatIsNotANumberNamesItsRowAndColumn) {
    screen.cbt_YHcomputeClick();
    const std::size_t rows = screen.rawList().size();
    items.editCell(14, 2, "八千");
    // The bound is read when Filter is clicked, and the error escapes as in a search.
    EXPECT_FALSE(dispatchEvent(fake.errors, [this] { screen.cbt_YHsaixuanClick(); }));
    EXPECT_EQ(fake.errors.shown,
              std::vector<std::string>{"优化项“筛选 Rc(kN)”的最大值“八千”不是有效的数值"});
    EXPECT_EQ(screen.rawList().size(), rows);  // nothing changed
    // The raw grid stays shown, so the filter never reached the point of switching grids.
    EXPECT_TRUE(screen.Grid2_Youhuajieguo.visible());
}

TEST_F(OptimisationScreenTest, HeaderClicksSortReverseAndMarkTheColumn) {
    screen.cbt_YHcomputeClick();
    const ResultList& raw = screen.rawList();
    const ListGrid& grid = screen.Grid2_Youhuajieguo;
    // Header clicks and marks go by column position, taken from the list layout.
    const int d = col(ListField::Size1), ra = col(ListField::Ra);
    // An unmarked header carries leading spaces. A marked one drops them and ends with an arrow.
    EXPECT_EQ(grid.headers()[ra], "  Ra(kN)");

    screen.Grid2_YouhuajieguoHeaderClick(ra);
    EXPECT_EQ(screen.lb_YHxingxi.text(), "Ra升序排列完成");
    EXPECT_EQ(grid.headers()[ra], "Ra(kN)▲");
    // Sorting moves the selection to the first row of the sorted column.
    EXPECT_EQ(grid.selectedRow(), 0);
    EXPECT_EQ(grid.selectedColumn(), ra);
    // The order is checked on the numeric values, not on the texts.
    for (size_t r = 1; r < raw.size(); ++r)
        ASSERT_LE(raw.fieldValue(r - 1, ListField::Ra), raw.fieldValue(r, ListField::Ra));
    const std::string smallest = raw.fieldText(0, ListField::PileNumber);

    // A second click on the same column reverses the order, so the pile that was first is now
    // last. A third click sorts ascending again.
    screen.Grid2_YouhuajieguoHeaderClick(ra);
    EXPECT_EQ(screen.lb_YHxingxi.text(), "Ra降序排列完成");
    EXPECT_EQ(grid.headers()[ra], "Ra(kN)▼");
    EXPECT_EQ(raw.fieldText(359, ListField::PileNumber), smallest);
    screen.Grid2_YouhuajieguoHeaderClick(ra);
    EXPECT_EQ(screen.lb_YHxingxi.text(), "Ra升序排列完成");

    // Another column starts from its own first click; the Ra mark goes.
    screen.Grid2_YouhuajieguoHeaderClick(d);
    EXPECT_EQ(screen.lb_YHxingxi.text(), "d升序排列完成");
    EXPECT_EQ(grid.headers()[d], "d|a(mm)▲");
    EXPECT_EQ(grid.headers()[ra], "  Ra(kN)");

    // Only d, Ra and Rc sort. A click on another column only sets the status and leaves the marks
    // as they were.
    screen.Grid2_YouhuajieguoHeaderClick(col(ListField::Size2));
    EXPECT_EQ(screen.lb_YHxingxi.text(), "仅支持d、Ra、Rc排序");
    EXPECT_EQ(grid.headers()[d], "d|a(mm)▲");

    // A new search empties the lists, and with them every mark.
    items.editCell(0, 1, "1");
    screen.cbt_YHcomputeClick();
    EXPECT_EQ(grid.headers()[d], " d|a(mm)");
    // A new search resets the sort states to a fresh set built from the list layout.
    EXPECT_EQ(screen.sortStates(), SortStates(formulaOneListLayout()));
}

TEST_F(OptimisationScreenTest, FilterCopiesTheRowsWithinBothRangesInListOrder) {
    screen.cbt_YHcomputeClick();
    // Sorting by Rc first shows that the filter keeps the raw list's order: the pile numbers of
    // both lists match one for one.
    screen.Grid2_YouhuajieguoHeaderClick(col(ListField::Rc));
    // Both bounds 0 on both rows mean no bound at all.
    items.editCell(13, 1, "0");
    items.editCell(13, 2, "0");
    items.editCell(14, 1, "0");
    items.editCell(14, 2, "0");
    screen.cbt_YHsaixuanClick();
    const ResultList& filtered = screen.filteredList();
    EXPECT_EQ(filtered.size(), 360u);  // no bound at all
    EXPECT_EQ(column(filtered, ListField::PileNumber),
              column(screen.rawList(), ListField::PileNumber));
    EXPECT_TRUE(screen.Grid3_Youhuasaixuan.visible());
    EXPECT_FALSE(screen.Grid2_Youhuajieguo.visible());
    EXPECT_EQ(screen.lb_YHxingxi.text(), "筛选完成，桩数：360 根");
    // The filtered grid does not carry the raw grid's sort mark.
    EXPECT_EQ(screen.Grid3_Youhuasaixuan.headers()[col(ListField::Rc)], "  Rc(kN)");
    EXPECT_FALSE(screen.cbt_YHsaixuan.enabled());
    EXPECT_TRUE(screen.cbt_YHsave.enabled());

    // A bound equal to a shown value lets that row pass.
    const std::string ra = screen.rawList().fieldText(17, ListField::Ra);
    items.editCell(13, 1, ra);
    items.editCell(13, 2, ra);
    screen.cbt_YHsaixuanClick();
    // filtered refers to the screen's list, which is refilled in place, so it sees each new
    // filter.
    ASSERT_FALSE(filtered.empty());
    for (size_t r = 0; r < filtered.size(); ++r)
        EXPECT_EQ(filtered.fieldText(r, ListField::Ra), ra);

    // A min above the max of the same row lets nothing pass, and the empty result disables Save.
    items.editCell(13, 1, "99999999");
    screen.cbt_YHsaixuanClick();
    EXPECT_TRUE(filtered.empty());
    EXPECT_EQ(screen.lb_YHxingxi.text(), "无满足条件桩，调整区间再筛选");
    EXPECT_FALSE(screen.cbt_YHsave.enabled());
}

TEST_F(OptimisationScreenTest, FetchWritesTheRowIntoTheInputScreenAndReturnsThere) {
    screen.cbt_YHcomputeClick();
    const ResultList& raw = screen.rawList();
    // Index 320 lies in the square range, 312 to 359.
    const size_t square = 320;  // a square pile with fuk given
    ASSERT_EQ(raw.fieldText(square, ListField::Section), "方  桩");
    const std::string ra = raw.fieldText(square, ListField::Ra);
    // A double click on a row writes it into the input screen and leaves optimisation mode.
    screen.Grid2_YouhuajieguoCellDblClick(static_cast<int>(square));
    EXPECT_TRUE(window.MainFormLayer.visible());
    EXPECT_FALSE(window.optimisationMode());
    EXPECT_EQ(input.cbb_jmlx.index(), 2);
    // A square fills both side boxes with one value.
    EXPECT_EQ(input.cbe_dd.text(), input.cbe_tyzd.text());
    EXPECT_EQ(input.cbe_hr.text(), raw.fieldText(square, ListField::Depth));
    EXPECT_EQ(input.cbe_hr.text().back(), 'b');
    // The fetched row's results are cleared, so Compute is offered. A hand compute then reproduces
    // the listed Ra and counts one pile.
    EXPECT_EQ(input.edt_ra.text(), "");
    EXPECT_TRUE(input.cbt_compute.visible());
    EXPECT_FALSE(input.cbt_View.visible());
    input.cbt_computeClick();
    EXPECT_EQ(input.edt_ra.text(), ra);
    EXPECT_EQ(window.pileCounter(), 1);

    // A circle with fuk given: the fuk button and the single process.
    window.cbt_YouHuaClick();
    size_t row = 0;
    while (!(raw.fieldText(row, ListField::Section) == "圆  桩" &&
             raw.fieldText(row, ListField::RockType) == "2"))
        ++row;
    screen.Grid2_YouhuajieguoCellDblClick(static_cast<int>(row));
    EXPECT_TRUE(input.rdb_fuk.checked());
    EXPECT_EQ(input.edt_fuk.text(), raw.fieldText(row, ListField::RockValue));
    EXPECT_EQ(input.cbb_czgy.index(), 0);
    // The grade combo box is matched by its text.
    EXPECT_EQ(input.cbb_hnt.text(), raw.fieldText(row, ListField::Grade));
}

TEST_F(OptimisationScreenTest, FoldFirstAddsTheListColumnsThenTogglesThemWithTheNotes) {
    const ListGrid& grid = screen.Grid2_Youhuajieguo;
    const int rc = col(ListField::Rc), depth = col(ListField::Depth);
    // Item column 4 and Rc start visible, and depth starts hidden.
    EXPECT_TRUE(items.columnVisible(4));
    EXPECT_TRUE(grid.columnVisible(rc));
    EXPECT_FALSE(grid.columnVisible(depth));
    EXPECT_EQ(screen.cbt_zhangkai.text(), "展开");
    // The first click shows every list column, note and depth included, in both grids, while item
    // column 4 stays.
    screen.cbt_zhangkaiClick();
    EXPECT_TRUE(grid.columnVisible(col(ListField::Note)));
    EXPECT_TRUE(screen.Grid3_Youhuasaixuan.columnVisible(depth));
    EXPECT_TRUE(items.columnVisible(4));
    EXPECT_EQ(screen.cbt_zhangkai.text(), "折叠");
    // The second click hides depth and item column 4, but the pile number stays visible.
    screen.cbt_zhangkaiClick();
    EXPECT_FALSE(grid.columnVisible(depth));
    EXPECT_FALSE(items.columnVisible(4));
    EXPECT_TRUE(grid.columnVisible(col(ListField::PileNumber)));
}

TEST_F(OptimisationScreenTest, SaveWritesTheListShownAfterThePermission) {
    screen.cbt_YHcomputeClick();
    // A refused permission shows a message and leaves Save enabled, so the user can try again.
    fake.permissions.grant = false;
    window.cbt_YHsaveClick();
    EXPECT_EQ(fake.messages.shown, std::vector<std::string>{"无权存盘"});
    EXPECT_TRUE(screen.cbt_YHsave.enabled());

    fake.permissions.grant = true;
    // A granted save raises no error and disables Save until the shown list changes.
    ASSERT_TRUE(dispatchEvent(fake.errors, [this] { window.cbt_YHsaveClick(); }));
    EXPECT_FALSE(screen.cbt_YHsave.enabled());
    const auto rawFile = fake.documents.path / pathFromUtf8(kRawListFileName);
    const std::string bytes = test::readBytes(rawFile);
    EXPECT_NE(bytes.find("ZH-360"), std::string::npos);
    EXPECT_NE(bytes.find(test::kFixedTime), std::string::npos);
    // The first newline is preceded by a carriage return, so lines end in CRLF.
    EXPECT_EQ(bytes.find("\r\n"), bytes.find('\n') - 1);

    // A sort enables it again; a filter that finds nothing leaves nothing to save.
    screen.Grid2_YouhuajieguoHeaderClick(col(ListField::Ra));
    EXPECT_TRUE(screen.cbt_YHsave.enabled());
    items.editCell(13, 1, "99999999");
    screen.cbt_YHsaixuanClick();
    EXPECT_FALSE(screen.cbt_YHsave.enabled());
    // With an empty filtered list, the click writes no filtered file.
    window.cbt_YHsaveClick();
    EXPECT_FALSE(
        std::filesystem::exists(fake.documents.path / pathFromUtf8(kFilteredListFileName)));
}

// The raw-list file of the default search, its frame and first row built by hand.
TEST_F(OptimisationScreenTest, TheDefaultRawListFileLinesUpUnderItsHeader) {
    screen.cbt_YHcomputeClick();
    const std::vector<std::string> lines =
        listFileLines(screen.rawList(), ListFileKind::Raw, test::kFixedTime);
    // That is 5 header lines, 360 rows and 4 footer lines: 5 + 360 + 4 = 369.
    ASSERT_EQ(lines.size(), 369u);
    // 68 equals signs stand on each side of the title. The rule below is 160 dashes, the row
    // width.
    const std::string equals68(68, '=');
    EXPECT_EQ(lines[0], equals68 + " 嵌岩桩优化计算原始结果 " + equals68);
    EXPECT_EQ(lines[1], std::string(160, '-'));
    EXPECT_EQ(lines[2],
              " 基    桩  桩身截面  桩身直径  椭圆直段  矩形长边  矩形短边  嵌岩深度  岩石强度  "
              "单轴强度  极限强度  成    桩  综合系数  综合系数  桩承载力  桩混凝土  桩身强度 ");
    EXPECT_EQ(lines[3],
              " 编    号  类    型    d(mm)     c(mm)     a(mm)     b(mm)     lr(m)   类    别  "
              "frk(MPa)  fuk(MPa)  工    艺    ζr        β      Ra(kN)   强度等级   Rc(kN)  ");
    EXPECT_EQ(lines[4], lines[1]);

    const Shown first = computeByHand(0, "1000", "0", "2.0d", false, "35.00", 0, 0);
    // Most fields take 10 columns: c8 centres in 8 and adds 2 spaces, and r6 right-aligns in 6 and
    // adds 4. Ra takes 7 + 3 and Rc 7 + 2, so 1 + 14 × 10 + 10 + 9 = 160.
    const auto c8 = [](const std::string& t) { return PadCenter(t, " ", 8) + "  "; };
    const auto r6 = [](const std::string& t) { return PadLeft(t, " ", 6) + "    "; };
    const std::string row1 =
        " " + c8("ZH-001") + c8("圆  桩") + r6("1000") + c8("-") + c8("-") + c8("-") + r6("2.0d") +
        c8("1") + r6("35.00") + c8("-") + c8("干 作 业") + c8(first.kesair) + c8("-") +
        PadLeft(first.ra, " ", 7) + "   " + c8("C25") + PadLeft(first.rc, " ", 7) + "  ";
    EXPECT_EQ(lines[5], row1);
    EXPECT_EQ(DisplayWidth(row1), 160);
    EXPECT_EQ(lines[364].substr(0, 11), " " + PadCenter("ZH-360", " ", 8) + "  ");

    EXPECT_EQ(lines[365], lines[1]);
    EXPECT_EQ(lines[366], "注: 采用《建筑桩基础设计与施工验收规范》(DBJ 50-200-2014)公式计算");
    EXPECT_EQ(lines[367], std::string(160, '='));
    EXPECT_EQ(lines[368], std::string("计算时间：") + test::kFixedTime);
}

TEST_F(OptimisationScreenTest, ACancelledSearchKeepsItsRowsNumberedPlainly) {
    // The handler's return value decides whether the search goes on, and false cancels it at its
    // first report.
    setItem(1, "1000", "2000", "10");  // 101 diameters: 808 circles, and more
    screen.setProgressHandler([](std::uint64_t done, std::uint64_t total) {
        // The handler is called while the search is still running, so done is always below total.
        EXPECT_GT(total, done);
        return false;
    });
    screen.cbt_YHcomputeClick();
    const ResultList& raw = screen.rawList();
    // Only the rows finished before the first report are kept, one progress interval's worth.
    ASSERT_EQ(raw.size(), OptimisationScreen::kProgressInterval);
    EXPECT_EQ(raw.fieldText(0, ListField::PileNumber), "1");
    EXPECT_NE(screen.lb_YHxingxi.text().find("2048"), std::string::npos);
    // A cancel keeps the status black and names the count reached, unlike a refused candidate.
    EXPECT_EQ(screen.lb_YHxingxi.textColour(), TextColour::Black);
    EXPECT_TRUE(screen.cbt_YHcompute.enabled());
    // The rows kept are a list: it can be filtered and saved, whatever the search before left.
    EXPECT_TRUE(screen.cbt_YHsaixuan.enabled());
    EXPECT_TRUE(screen.cbt_YHsave.enabled());
}

TEST_F(OptimisationScreenTest, ButtonsFollowTheListAfterACancelledSearch) {
    // A filter that found nothing left both buttons disabled; a search cancelled with rows
    // enables them, one cancelled before any row disables them.
    screen.cbt_YHcomputeClick();
    // An empty filter disables Save, which sets up the check that the cancelled search enables it
    // again.
    items.editCell(13, 1, "99999999");
    screen.cbt_YHsaixuanClick();
    ASSERT_FALSE(screen.cbt_YHsave.enabled());
    setItem(1, "1000", "2000", "10");
    // This handler cancels at the first report, once rows exist.
    screen.setProgressHandler([](std::uint64_t, std::uint64_t) { return false; });
    screen.cbt_YHcomputeClick();
    EXPECT_TRUE(screen.cbt_YHsaixuan.enabled());
    EXPECT_TRUE(screen.cbt_YHsave.enabled());
    screen.cbt_YHsaixuanClick();  // the list can be filtered, and says what it holds
    // The filter bound from before still excludes every row, and the status says so.
    EXPECT_EQ(screen.lb_YHxingxi.text(), "无满足条件桩，调整区间再筛选");
}

TEST_F(OptimisationScreenTest, TheStatusLineSaysASearchRunsWithItsCount) {
    setItem(1, "1000", "2000", "10");
    std::vector<std::string> seen;
    // The handler reads the status while the search runs, so it sees the running text and not the
    // final one.
    screen.setProgressHandler([this, &seen](std::uint64_t, std::uint64_t) {
        seen.push_back(screen.lb_YHxingxi.text());
        return true;
    });
    screen.cbt_YHcomputeClick();
    ASSERT_FALSE(seen.empty());
    // The first report comes after 2048 of the 7416 candidates.
    EXPECT_EQ(seen.front(), "正在计算：2048 / 7416");
    EXPECT_EQ(screen.lb_YHxingxi.text(), "计算完成，桩数：7416 根");
}

TEST_F(OptimisationScreenTest, AFilterUnmarksOnlyItsOwnList) {
    screen.cbt_YHcomputeClick();
    const int ra = col(ListField::Ra);
    // The raw list is sorted by Ra before filtering.
    screen.Grid2_YouhuajieguoHeaderClick(ra);
    ASSERT_EQ(screen.Grid2_Youhuajieguo.headers()[ra], "Ra(kN)▲");
    screen.cbt_YHsaixuanClick();
    // The raw grid keeps its Ra mark, while the filtered grid starts unmarked. After the filter,
    // the screen's sort states match a fresh set built from the layout.
    EXPECT_EQ(screen.Grid2_Youhuajieguo.headers()[ra], "Ra(kN)▲");
    EXPECT_EQ(screen.Grid3_Youhuasaixuan.headers()[ra], "  Ra(kN)");
    EXPECT_EQ(screen.sortStates(), SortStates(formulaOneListLayout()));
}

}  // namespace
}  // namespace pile
