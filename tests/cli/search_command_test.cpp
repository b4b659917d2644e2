// pilecalc search: the optimisation screen driven by one request, its answer, the lines of
// --save and the exit statuses.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <functional>
#include <map>
#include <sstream>

#include "cli/commands.h"
#include "cli/headless_window.h"
#include "optimise/item_ranges.h"
#include "optimise/list_file.h"
#include "optimise/ordered_chunks.h"
#include "optimise/result_list.h"

namespace pile::cli {
namespace {

using json = nlohmann::ordered_json;

// The list columns of the answer's rows and of "sort" actions, found by the field they show.
int oneColumn(ListField field) { return formulaOneListLayout().columnOf(field); }
// Formula two has its own list layout, so its column indices come from that layout and are kept
// apart from formula one's below.
int twoColumn(ListField field) { return formulaTwoListLayout().columnOf(field); }
// These indices are computed once, during static initialisation. They index the string cells of
// the answer's rows and are also the column numbers that sortBy sends in "sort" actions.
const int kSection = oneColumn(ListField::Section), kSize = oneColumn(ListField::Size1),
          kRa = oneColumn(ListField::Ra), kRc = oneColumn(ListField::Rc),
          kDepth = oneColumn(ListField::Depth), kRockType = oneColumn(ListField::RockType),
          kRockValue = oneColumn(ListField::RockValue), kProcess = oneColumn(ListField::Process),
          kGrade = oneColumn(ListField::Grade);
// Beyond the shared fields, formula two lists Qgn, [Nk], [Nk]/Ra, [N], and the two switch columns
// IdQgn and IdFsk. The tests check the switch columns row by row.
const int kTwoRa = twoColumn(ListField::Ra), kTwoRc = twoColumn(ListField::Rc),
          kTwoSize = twoColumn(ListField::Size1), kTwoDepth = twoColumn(ListField::Depth),
          kQgn = twoColumn(ListField::Qgn), kNk = twoColumn(ListField::NkLimit),
          kNkRatio = twoColumn(ListField::NkRatio), kN = twoColumn(ListField::NLimit),
          kIdQgn = twoColumn(ListField::IdQgn), kIdFsk = twoColumn(ListField::IdFsk);
// A fixed time is passed with --time, so the time line of the saved file is known in advance. It
// can then be compared with listFileLines built from the same text, or with the expected tail of
// the formula-two file.
constexpr const char* kTime = "2026-12-10 12:00:00";
// These arguments select formula two. Some request keys are refused without them (the switch
// rows), and some filter shapes are refused with them.
const std::vector<std::string> kFormulaTwo = {"--formula", "2"};

// Everything one invocation of the command leaves behind: its exit status, its standard output and
// error text, and the parsed answer when there is one.
struct SearchRun {
    int status;
    std::string out;
    std::string err;
    json answer;  // null unless out is one JSON object
};

// Writes the request as compact JSON into an input stream, runs the command over string streams,
// and captures all three results. If the output starts with a brace that does not parse,
// json::parse throws, and the test fails on that exception.
SearchRun runSearch(const json& request, std::vector<std::string> args = {}) {
    std::istringstream in(request.dump());
    std::ostringstream out, err;
    // The answer starts as null, so a --save run, whose output is list-file lines, leaves
    // is_object() false.
    SearchRun run{runSearchCommand(args, in, out, err), out.str(), err.str(), nullptr};
    // Only output that begins with '{' is parsed. Empty output and the lines printed by --save
    // stay unparsed. A conversion error still comes back as one JSON object even under --save, and
    // that is what lets its test inspect run.answer.
    if (!run.out.empty() && run.out.front() == '{') run.answer = json::parse(run.out);
    return run;
}

// The default item cells with some rows replaced: {row, {min, max, step}}.
json items(const std::map<int, std::vector<std::string>>& rows = {}) {
    // One array per item row, item_row::kCount of them in order. Each is three strings: min, max,
    // step.
    json out = json::array();
    // Rows absent from the map take their cells from the defaults. So items() with no argument
    // rebuilds the default request, yet still counts as an item edit when sent as an action.
    const ItemTexts defaults = defaultItemTexts();
    for (int row = 0; row < item_row::kCount; ++row) {
        const ItemCells& d = defaults[static_cast<size_t>(row)];
        const auto it = rows.find(row);
        // A replacement row is copied verbatim, whatever its cell count. That lets a caller shape
        // a bad row of its own, though the refused cases edit the array directly instead.
        out.push_back(it != rows.end() ? json(it->second) : json{d.min, d.max, d.step});
    }
    return out;
}

// A request or part of one written as JSON text (nested braces in C++ are read as objects
// where arrays are meant).
json J(const char* text) { return json::parse(text); }

// A header click on a list column.
json sortBy(int column) { return {{"sort", column}}; }

// Cells are strings, so std::stod reads the leading number and stops at the first other character.
// "71%" gives 71 and "2.0d" gives 2. A cell with no leading number, such as "-" or "", makes stod
// throw.
double number(const json& cell) { return std::stod(cell.get<std::string>()); }

// Splits on '\n'. A final newline does not add an empty last line, so "a\n" gives one line and ""
// gives none. An empty line between two lines is kept.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// An empty request object still runs one search with the default item ranges. With no actions,
// that search's state is the answer.
TEST(SearchCommand, DefaultSearchListsEveryCandidate) {
    const SearchRun run = runSearch(json::object());
    ASSERT_EQ(run.status, kExitOk) << run.err;
    const json& a = run.answer;
    // The pile count in the status text agrees with the 360 rows checked next.
    EXPECT_EQ(a["status"], "计算完成，桩数：360 根");
    EXPECT_EQ(a["statusColour"], "black");
    EXPECT_EQ(a["shown"], "raw");
    const json& raw = a["raw"];
    ASSERT_EQ(raw.size(), 360u);
    for (size_t i = 0; i < raw.size(); ++i) {
        ASSERT_EQ(raw[i].size(), size_t(formulaOneListLayout().columnCount()));
        // Rows are numbered from 1, padded here to the width 3 passed in, giving "ZH-001" for row
        // 0. The one-candidate case further down expects "ZH-1" instead.
        ASSERT_EQ(raw[i][0], pileNumberText(i + 1, 3));
    }
    // Circles, ellipses, rectangles, squares: 72, 144, 96 and 48 rows.
    const std::vector<std::pair<size_t, const char*>> firstRows = {
        {0, "圆  桩"}, {72, "椭圆桩"}, {216, "矩形桩"}, {312, "方  桩"}};
    // Offsets add up: 72 circles end at 71, 72 + 144 = 216 starts the rectangles, 216 + 96 = 312
    // starts the squares, and 312 + 48 = 360 rows.
    for (const auto& [row, section] : firstRows) EXPECT_EQ(raw[row][kSection], section) << row;
    // The last rectangle sits just before the first square, so the boundary at 312 is exact on
    // both sides.
    EXPECT_EQ(raw[311][kSection], "矩形桩");
    // Thirteen cells, which equals formulaOneListLayout().columnCount(), since the loop above
    // checked every row against it. The last cell is empty.
    EXPECT_EQ(raw[0], json({"ZH-001", "圆  桩", "1000", "-", "14844", "8412", "2.0d", "1", "35.00",
                            "干 作 业", "1.0800", "C25", ""}));
    // Rows 0 and 1 share every field listed below and differ in process, so the process value
    // changes between these adjacent candidates.
    EXPECT_EQ(raw[1][kProcess], "泥浆护壁");
    for (ListField field :
         {ListField::Section, ListField::Size1, ListField::Size2, ListField::Depth,
          ListField::RockType, ListField::RockValue, ListField::Grade})
        EXPECT_EQ(raw[1][oneColumn(field)], raw[0][oneColumn(field)]) << oneColumn(field);

    // No filter has run, so the filtered list is an empty array, not null.
    EXPECT_EQ(a["filtered"], json::array());
    // An unsorted header carries two leading spaces. Once sorted, a header loses them and ends in
    // ▲ or ▼ instead.
    EXPECT_EQ(a["headers"][kRa], "  Ra(kN)");
    EXPECT_EQ(a["headers"], a["filteredHeaders"]);
    // Formula one keeps three sort states, one per sortable column. The Ra sort below shows the
    // middle entry belongs to Ra, with 2 for descending; formula two's [Nk]/Ra case shows 1 for
    // ascending and 0 for none.
    EXPECT_EQ(a["sortStates"], json({0, 0, 0}));
    // After a search that ran to its end, 计算 is disabled, while 筛选 and 存盘 are enabled.
    EXPECT_EQ(a["buttons"], json({{"compute", false}, {"filter", true}, {"save", true}}));
    // Folded: this text shows and only columns 0 to 5 are visible. One fold action switches both,
    // as FoldShowsAndHidesListColumns checks.
    EXPECT_EQ(a["foldText"], "展开");
    EXPECT_EQ(a["visibleColumns"], json({0, 1, 2, 3, 4, 5}));
    // The input screen holds the last candidate: a square in fuk mode, computed as a rectangle.
    EXPECT_EQ(a["input"], json({{"section", 2},
                                {"d", "2000"},
                                {"c", "2000"},
                                {"hr", "3.0b"},
                                {"grade", 1},
                                {"process", 0},
                                {"rock", "fuk"},
                                {"frk", "40.00"},
                                {"fuk", "40.00"},
                                {"slope", false}}));
}

// Sort by Ra twice (descending), filter, fetch the first filtered row.
TEST(SearchCommand, SortFilterFetch) {
    // The first click on a column sorts ascending, and the second click on the same column turns
    // it descending.
    const json sorts = json::array({sortBy(kRa), sortBy(kRa)});

    const SearchRun sorted = runSearch({{"actions", sorts}});
    ASSERT_EQ(sorted.status, kExitOk) << sorted.err;
    EXPECT_EQ(sorted.answer["status"], "Ra降序排列完成");
    EXPECT_EQ(sorted.answer["headers"][kRa], "Ra(kN)▼");
    EXPECT_EQ(sorted.answer["sortStates"], json({0, 2, 0}));
    const json& raw = sorted.answer["raw"];
    // Each Ra must be no larger than the one before, so ties are allowed.
    for (size_t i = 1; i < raw.size(); ++i)
        ASSERT_GE(number(raw[i - 1][kRa]), number(raw[i][kRa])) << i;

    // The filter is appended after the two sorts, so it runs over the raw list already in
    // descending Ra order.
    json actions = sorts;
    actions.push_back(J(R"({"filter": true})"));
    const SearchRun filtered = runSearch({{"actions", actions}});
    ASSERT_EQ(filtered.status, kExitOk) << filtered.err;
    const json& f = filtered.answer;
    EXPECT_EQ(f["shown"], "filtered");
    // The rows of the sorted raw list within Ra 12000..14000 and Rc 6000..8000, in its order.
    json expected = json::array();
    // The expected list is rebuilt by hand from the default bounds, inclusive at both ends,
    // keeping raw-list order. Equality below therefore checks both which rows are kept and their
    // order.
    for (const json& row : raw)
        if (number(row[kRa]) >= 12000 && number(row[kRa]) <= 14000 && number(row[kRc]) >= 6000 &&
            number(row[kRc]) <= 8000)
            expected.push_back(row);
    // An empty expected list would let an empty answer pass, so the default ranges must leave some
    // rows.
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(f["filtered"], expected);
    EXPECT_EQ(f["status"], "筛选完成，桩数：" + std::to_string(expected.size()) + " 根");
    // The filtered rows keep the raw list's descending order, yet the sort states read zero and
    // the filtered Ra header carries no mark.
    EXPECT_EQ(f["sortStates"], json({0, 0, 0}));
    EXPECT_EQ(f["filteredHeaders"][kRa], "  Ra(kN)");
    // A filter disables 筛选 until a bound is edited, and 存盘 stays enabled while the filtered list
    // has rows.
    EXPECT_EQ(f["buttons"], json({{"compute", false}, {"filter", false}, {"save", true}}));

    // Fetch 0 takes row 0 of the list shown, which is the filtered list here, not the raw one.
    actions.push_back(J(R"({"fetch": 0})"));
    const SearchRun fetched = runSearch({{"actions", actions}});
    ASSERT_EQ(fetched.status, kExitOk) << fetched.err;
    const json& row = expected[0];
    const json& input = fetched.answer["input"];
    EXPECT_EQ(fetched.answer["shown"], "input");
    // The checks below compare "d" with the size column, and that is only meaningful for a circle.
    // So the test first pins that the first filtered row is one.
    EXPECT_EQ(row[kSection], "圆  桩");
    EXPECT_EQ(input["section"], 0);
    EXPECT_EQ(input["d"], row[kSize]);
    EXPECT_EQ(input["hr"], row[kDepth]);
    // A rock-type cell of "1" puts the input screen in frk mode, and anything else in fuk mode.
    // The rock value then lands in the field of that mode.
    EXPECT_EQ(input["rock"], row[kRockType] == "1" ? "frk" : "fuk");
    EXPECT_EQ(input[row[kRockType] == "1" ? "frk" : "fuk"], row[kRockValue]);
    // Grade index 0 stands for C25 and process index 1 for 泥浆护壁. The other indices are only
    // expected for whatever other values the default ranges give.
    EXPECT_EQ(input["grade"], row[kGrade] == "C25" ? 0 : 1);
    EXPECT_EQ(input["process"], row[kProcess] == "泥浆护壁" ? 1 : 0);
    // The lists stay as they were.
    EXPECT_EQ(fetched.answer["filtered"], expected);
}

// The action after a fetch opens the optimisation screen again, as "★" does, and acts there.
TEST(SearchCommand, ActionAfterFetchReopensTheScreen) {
    // With no filter, fetch 5 reads the raw list. The Rc click that follows reopens the screen,
    // shows raw, and sorts Rc ascending, because it is the first click on Rc.
    const SearchRun run = runSearch({{"actions", {J(R"({"fetch": 5})"), sortBy(kRc)}}});
    ASSERT_EQ(run.status, kExitOk) << run.err;
    EXPECT_EQ(run.answer["shown"], "raw");
    EXPECT_EQ(run.answer["status"], "Rc升序排列完成");
}

TEST(SearchCommand, DisabledButtonsDoNothing) {
    // Each case lists its actions, the status they leave, and the Ra header of the raw and
    // filtered lists. Together the headers show which list a sort reached.
    struct Case {
        const char* name;
        json actions;
        const char* status;
        const char* rawRaHeader;
        const char* filteredRaHeader;
    };
    // In the third case the sort comes while the filtered list is shown, so only the filtered
    // header gets the ▲. The raw header stays unmarked, which shows a sort acts on the list shown.
    const std::vector<Case> cases = {
        // 计算 is disabled after a search that ran to its end: the list keeps its sort.
        {"search again", json::array({sortBy(kRa), J(R"({"search": true})")}), "Ra升序排列完成",
         "Ra(kN)▲", "  Ra(kN)"},
        // An item edit enables it again: a new search, without sort marks.
        {"search after an edit",
         json::array({sortBy(kRa), json{{"items", items()}}, J(R"({"search": true})")}),
         "计算完成，桩数：360 根", "  Ra(kN)", "  Ra(kN)"},
        // 筛选 is disabled after a filter: a second press leaves the sorted filtered list.
        {"filter twice",
         json::array({J(R"({"filter": true})"), sortBy(kRa), J(R"({"filter": true})")}),
         "Ra升序排列完成", "  Ra(kN)", "Ra(kN)▲"},
    };
    // SCOPED_TRACE adds the case name to every failure inside the iteration.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SearchRun run = runSearch({{"actions", c.actions}});
        ASSERT_EQ(run.status, kExitOk) << run.err;
        EXPECT_EQ(run.answer["status"], c.status);
        EXPECT_EQ(run.answer["headers"][kRa], c.rawRaHeader);
        EXPECT_EQ(run.answer["filteredHeaders"][kRa], c.filteredRaHeader);
    }

    // An edit of a bound enables 筛选 again, and the new filter replaces the list: the same
    // list as a first filter with those bounds.
    const SearchRun refiltered = runSearch(J(R"({"actions": [
        {"filter": true}, {"filters": [["12000", "13000"], ["0", "0"]]}, {"filter": true}]})"));
    // "filters" at the top level sets the bounds before any action runs. A single filter with them
    // must therefore match a second filter that follows an edit of the same bounds. An Rc row of
    // "0", "0" still lets rows through, because the direct list must not be empty.
    const SearchRun direct = runSearch(
        J(R"({"filters": [["12000", "13000"], ["0", "0"]], "actions": [{"filter": true}]})"));
    ASSERT_EQ(refiltered.status, kExitOk) << refiltered.err;
    ASSERT_FALSE(direct.answer["filtered"].empty());
    EXPECT_EQ(refiltered.answer["filtered"], direct.answer["filtered"]);
    EXPECT_EQ(refiltered.answer["status"], direct.answer["status"]);
}

TEST(SearchCommand, SearchOutcomes) {
    // One search per case, with some item rows replaced. The fields give the status text and
    // colour, the raw-row count, and optionally the input screen's message.
    struct Case {
        const char* name;
        std::map<int, std::vector<std::string>> rows;
        const char* status;
        const char* colour;
        size_t rowCount;
        const char* message;  // the input screen's message label
    };
    // "One candidate" pins every varied row with min equal to max. "Rejected" puts 0 as a size
    // minimum, which stops the run at its first candidate. "Too many" asks for 1 to 100000000 in
    // steps of 1, so that row alone gives 1e8 values, over the 50000000 named in the status.
    const std::vector<Case> cases = {
        {"one candidate",
         {{0, {"1", "1", "1"}},
          {1, {"1000", "1000", "500"}},
          {6, {"2.0d", "2.0d", "1.0d"}},
          {7, {"1", "1", "1"}},
          {8, {"35", "35", "5"}},
          {10, {"C25", "C25", "5"}},
          {11, {"1", "1", "1"}}},
         "计算完成，桩数：1 根",
         "black",
         1,
         nullptr},
        {"rejected candidate",
         {{0, {"1", "1", "1"}}, {1, {"0", "1000", "500"}}},
         "运行中止，主界面可查看中止位置、原因",
         "red",
         0,
         "桩身直径数据有错"},
        {"negative size", {{1, {"-100", "2000", "500"}}}, "桩径不能为负值", "red", 0, nullptr},
        {"too many candidates",
         {{1, {"1", "100000000", "1"}}},
         "优化组合数超过50000000，请缩小取值范围",
         "red",
         0,
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every outcome, including refusal of the ranges, is an answer with status kExitOk. The
        // failure shows only in the red status text and the empty list.
        const SearchRun run = runSearch({{"items", items(c.rows)}});
        ASSERT_EQ(run.status, kExitOk) << run.err;
        EXPECT_EQ(run.answer["status"], c.status);
        EXPECT_EQ(run.answer["statusColour"], c.colour);
        EXPECT_EQ(run.answer["raw"].size(), c.rowCount);
        // With a single candidate the pile number has no padding.
        if (c.rowCount == 1) {
            EXPECT_EQ(run.answer["raw"][0][0], "ZH-1");
        }
        // A null message leaves the label unchecked for that case.
        if (c.message) {
            EXPECT_EQ(run.answer["message"], c.message);
        }
    }
}

// The precision and the input screen are set before the search, and the search computes with
// them: the slope condition, which no candidate writes, stays ticked through a search of
// rectangles in frk mode.
TEST(SearchCommand, RequestSetsTheWindowBeforeTheSearch) {
    // With "precision" 0 the first Ra shows two decimals, where the default request shows the same
    // pile as 14844.
    const SearchRun precise = runSearch(J(R"({"precision": 0})"));
    ASSERT_EQ(precise.status, kExitOk) << precise.err;
    EXPECT_EQ(precise.answer["raw"][0][kRa], "14844.03");

    // Row 0 is pinned to 3 and row 7 to 1. Per the comment above, that means rectangles in frk
    // mode, and the same items go to both runs so only the slope box differs.
    const json rectangles = items({{0, {"3", "3", "1"}}, {7, {"1", "1", "1"}}});
    const SearchRun plain = runSearch({{"items", rectangles}});
    // "pile" sets the input screen before the search, and the search reads its slope box.
    const SearchRun slope =
        runSearch({{"pile", J(R"({"section": 2, "slope": true})")}, {"items", rectangles}});
    ASSERT_EQ(slope.status, kExitOk) << slope.err;
    EXPECT_EQ(slope.answer["input"]["slope"], true);
    // The same candidates come out with and without the slope, but the ticked slope raises the
    // first row's Ra.
    ASSERT_EQ(slope.answer["raw"].size(), plain.answer["raw"].size());
    EXPECT_GT(number(slope.answer["raw"][0][kRa]), number(plain.answer["raw"][0][kRa]));
}

TEST(SearchCommand, FoldShowsAndHidesListColumns) {
    // One fold action unfolds the list: the fold text changes and every list column becomes
    // visible.
    const SearchRun once = runSearch(J(R"({"actions": [{"fold": true}]})"));
    EXPECT_EQ(once.answer["foldText"], "折叠");
    EXPECT_EQ(once.answer["visibleColumns"].size(), size_t(formulaOneListLayout().columnCount()));
    // A second fold returns the text and the visible columns to their folded state.
    const SearchRun twice = runSearch(J(R"({"actions": [{"fold": true}, {"fold": true}]})"));
    EXPECT_EQ(twice.answer["foldText"], "展开");
    EXPECT_EQ(twice.answer["visibleColumns"], json({0, 1, 2, 3, 4, 5}));
}

// --save prints the lines of the list file of the list shown, as the model makes them.
TEST(SearchCommand, SavePrintsTheListFileOfTheListShown) {
    // Each case gives the actions and the list kind whose file --save should print.
    struct Case {
        const char* name;
        json actions;
        ListFileKind kind;
    };
    const std::vector<Case> cases = {
        {"raw, sorted by Rc", json::array({sortBy(kRc)}), ListFileKind::Raw},
        {"filtered", J(R"([{"filter": true}])"), ListFileKind::Filtered},
        // After a fetch, "★" shows the screen again and its 存盘 saves the list it shows.
        {"after a fetch", J(R"([{"filter": true}, {"fetch": 0}])"), ListFileKind::Filtered},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const json& actions = c.actions;
        // --save makes the output the list-file lines rather than the JSON answer, and --time
        // fixes its time line.
        const SearchRun run = runSearch({{"actions", actions}}, {"--save", "--time", kTime});
        ASSERT_EQ(run.status, kExitOk) << run.err;

        // The same clicks on a window of our own.
        HeadlessWindow window;
        // The window replays the command's run by hand: open the screen, compute once (every
        // request searches first), then apply the same sort and filter clicks in the same order.
        // Fetch actions are skipped, since they leave the lists as they are.
        ASSERT_TRUE(window.openOptimisation());
        OptimisationScreen& screen = window.optimisation();
        screen.cbt_YHcomputeClick();
        for (const json& action : actions) {
            if (action.contains("sort"))
                screen.Grid2_YouhuajieguoHeaderClick(action["sort"].get<int>());
            if (action.contains("filter")) screen.cbt_YHsaixuanClick();
        }
        // Pick the list that matches the kind the case expects the command to have saved.
        const ResultList& list =
            c.kind == ListFileKind::Raw ? screen.rawList() : screen.filteredList();
        // A non-empty list keeps the comparison from passing on two empty outputs.
        ASSERT_FALSE(list.empty());
        // The command's lines must equal what listFileLines builds for that list, kind and time,
        // line for line.
        EXPECT_EQ(linesOf(run.out), listFileLines(list, c.kind, kTime));
    }
}

TEST(SearchCommand, SaveThatWritesNothing) {
    // Both cases leave nothing to write. In the first, no row reaches Ra 99999999, so the filter
    // is empty and 存盘 is disabled. In the second, the search stops at its first candidate, leaving
    // 存盘 enabled over an empty raw list.
    const std::vector<std::pair<const char*, json>> cases = {
        // A filter without rows disables 存盘.
        {"empty filter",
         J(R"({"actions": [{"filters": [["99999999", "0"], ["0", "0"]]}, {"filter": true}]})")},
        // A search stopped at its first candidate leaves 存盘 enabled over an empty list.
        {"stopped search",
         {{"actions",
           json::array({json{{"items", items({{0, {"1", "1", "1"}}, {1, {"0", "1000", "500"}}})}},
                        J(R"({"search": true})")})}}},
    };
    for (const auto& [name, request] : cases) {
        SCOPED_TRACE(name);
        const SearchRun run = runSearch(request, {"--save"});
        // Status 3 covers both a disabled 存盘 and an enabled one with no rows, and nothing at all
        // is printed.
        EXPECT_EQ(run.status, 3);
        EXPECT_EQ(run.out, "");
    }
}

// These requests are well formed, but a cell text fails to convert. Unlike refused requests, they
// are answered on standard output.
TEST(SearchCommand, ConversionErrorIsTheOnlyAnswer) {
    struct Case {
        const char* name;
        json request;
        std::vector<std::string> args;
    };
    // Bad cells: a step that is not a number, a depth range mixing "1.5d" with plain 3000, an
    // empty cell, a filter bound "abc", a switch "x", and formula two's fourth ([N]) filter bound.
    const std::vector<Case> cases = {
        {"integer row", {{"items", items({{0, {"1", "4", "x"}}})}}, {}},
        {"hr in two units", {{"items", items({{6, {"1.5d", "3000", "500"}}})}}, {}},
        {"empty cell", {{"items", items({{8, {"", "40", "5"}}})}}, {}},
        {"filter bound",
         J(R"({"actions": [{"filters": [["abc", "0"], ["0", "0"]]}, {"filter": true}]})"),
         {}},
        {"soil switch", J(R"({"switches": ["x", "0"]})"), kFormulaTwo},
        {"[N] bound",
         J(R"({"actions": [{"filters": [["0", "0"], ["0", "0"], ["0", "0"], ["0", "abc"]]},
                           {"filter": true}]})"),
         kFormulaTwo},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case runs twice, and --save must not turn the error into list lines or change the
        // status.
        for (const bool save : {false, true}) {
            std::vector<std::string> args = c.args;
            if (save) args.push_back("--save");
            const SearchRun run = runSearch(c.request, args);
            // Status 4 with a single JSON object whose only key is "error", holding a string,
            // written on one line.
            EXPECT_EQ(run.status, 4);
            ASSERT_TRUE(run.answer.is_object()) << run.out;
            EXPECT_EQ(run.answer.size(), 1u);
            EXPECT_TRUE(run.answer["error"].is_string());
            EXPECT_EQ(linesOf(run.out).size(), 1u);
        }
    }
}

// The candidates and the rows of the answer are made on the threads: the state with both lists
// and the lines of --save are the same, byte for byte, for any count. The lists run to many
// chunks of rows: sorted, filtered, and formula two's with its appendix.
TEST(SearchCommand, TheAnswerIsTheSameForAnyThreadCount) {
    // J cannot call items(), so "items" starts as null and is filled after parsing. With
    // ordered_json, assigning to an existing key keeps its place.
    json request = J(R"({"items": null,
                         "actions": [{"sort": 4}, {"filters": [["0", "0"], ["0", "0"]]},
                                     {"filter": true}]})");
    request["items"] = items({{1, {"800", "2000", "50"}},
                              {6, {"1.0d", "3.0d", "0.5d"}},
                              {7, {"1", "2", "1"}},
                              {10, {"C25", "C60", "5"}}});
    // A save of the raw list sorted by Rc twice, so descending, with no filter run.
    json sortedRaw = request;
    sortedRaw["actions"] = json::array({sortBy(kRc), sortBy(kRc)});
    // A save of the filtered list: bounds set, filter run, then a sort on column 4 while the
    // filtered list is shown.
    json filtered = request;
    filtered["actions"] =
        J(R"([{"filters": [["8000", "30000"], ["0", "0"]]}, {"filter": true}, {"sort": 4}])");
    // Formula two over three settling layers and two of side resistance, filtered (the search
    // stops at a pile the soil cannot take, which leaves 存盘 to the filtered list).
    json two = J(R"({"switches": ["1", "1"],
                     "pile": {"drag": {"Eg": "-0.5", "Ep": "-1.25", "p": "12.5",
                                       "layers": [["-4", "17", "0.25", "20"],
                                                  ["-8.5", "18", "0.3", "30"],
                                                  ["-12", "19.5", "0.35", "40"]]},
                              "side": {"layers": [["5", "40"], ["3.5", "60"]]}},
                     "actions": [{"sort": 13},
                                 {"filters": [["0", "0"], ["0", "0"], ["0", "0"], ["0", "0"]]},
                                 {"filter": true}]})");
    // The same enlarged ranges as the formula-one request, so all three lists are long.
    two["items"] = items({{1, {"800", "2000", "50"}},
                          {6, {"1.0d", "3.0d", "0.5d"}},
                          {7, {"1", "2", "1"}},
                          {10, {"C25", "C60", "5"}}});
    // The request is held by reference to the locals above, which live until the loop ends.
    struct Case {
        const char* name;
        const json& request;
        std::vector<std::string> args;
    };
    const std::vector<Case> cases = {
        {"state", request, {}},
        {"state, formula two", two, kFormulaTwo},
        {"save sorted", sortedRaw, {"--save", "--time", kTime}},
        {"save filtered", filtered, {"--save", "--time", kTime}},
        {"save formula two", two, {"--formula", "2", "--save", "--time", kTime}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Copies the case's arguments and appends a thread count, so every run differs only in
        // --threads.
        const auto withThreads = [&c](const char* threads) {
            std::vector<std::string> args = c.args;
            args.insert(args.end(), {"--threads", threads});
            return args;
        };
        // The single-thread run is the baseline that every other count must match byte for byte.
        const SearchRun serial = runSearch(c.request, withThreads("1"));
        ASSERT_EQ(serial.status, kExitOk) << serial.err;
        const std::size_t lines = linesOf(serial.out).size();
        // State cases answer with JSON. Save cases answer with lines, so the else branch measures
        // lines instead.
        if (serial.answer.is_object()) {
            // Written as the JSON library writes the answer, whatever writes the cell texts.
            EXPECT_EQ(serial.answer.dump(-1, ' ', false, json::error_handler_t::replace) + "\n",
                      serial.out);
            // Each list must exceed two chunks of kTextChunkItems rows, so rows are split across
            // several chunks and threads.
            EXPECT_GT(serial.answer["raw"].size(), 2 * kTextChunkItems);
            EXPECT_GT(serial.answer["filtered"].size(), 2 * kTextChunkItems);
        } else {
            // The saved file likewise runs past two chunks of rows.
            EXPECT_GT(lines, 2 * kTextChunkItems);
        }
        // Counts of 2, 3 and 8 split the chunks differently, and each must produce the serial
        // bytes.
        for (const char* threads : {"2", "3", "8"}) {
            SCOPED_TRACE(threads);
            EXPECT_EQ(runSearch(c.request, withThreads(threads)).out, serial.out);
        }
        // Without the option, one thread for each core: the same answer again.
        EXPECT_EQ(runSearch(c.request, c.args).out, serial.out);
    }
}

TEST(SearchCommand, RequestsThatAreRefused) {
    // Builds the default items, lets the lambda break them, and returns the request already
    // serialised, so the case input is text.
    const auto withItems = [](const std::function<void(json&)>& change) {
        json cells = items();
        change(cells);
        return json{{"items", cells}}.dump();
    };
    struct Case {
        const char* name;
        std::string input;
        std::vector<std::string> args;
    };
    // Grouped by what is wrong: the JSON itself, keys and shapes, keys that only one formula
    // allows, option values, cells of 33 characters and a time of 65, noncharacters and control
    // characters, a NUL, and arrays nested 65 or 100000 deep.
    const std::vector<Case> cases = {
        {"not JSON", R"({"items":)", {}},
        {"two objects", "{} {}", {}},
        {"not an object", "[]", {}},
        {"unknown key", R"({"item": []})", {}},
        {"formula-two switches", R"({"switches": ["1", "1"]})", {}},
        {"formula-two switch action", R"({"actions": [{"switches": ["1", "1"]}]})", {}},
        {"one switch", R"({"switches": ["1"]})", kFormulaTwo},
        {"switch as an object", R"({"switches": [{}, "0"]})", kFormulaTwo},
        {"switch of two lines", R"({"switches": ["1\n", "0"]})", kFormulaTwo},
        {"precision as text", R"({"precision": "2"})", {}},
        {"precision out of range", R"({"precision": 5})", {}},
        {"eleven item rows", withItems([](json& j) { j.erase(11); }), {}},
        {"row of two cells", withItems([](json& j) { j[3] = J(R"(["2000", "3000"])"); }), {}},
        {"list for a cell", withItems([](json& j) { j[1][0] = J("[1000]"); }), {}},
        {"control character", withItems([](json& j) { j[1][0] = "10\n00"; }), {}},
        {"three filter rows", R"({"filters": [["0", "0"], ["0", "0"], ["0", "0"]]})", {}},
        {"formula one's filter rows in formula two", R"({"filters": [["0", "0"], ["0", "0"]]})",
         kFormulaTwo},
        {"filter action of two rows in formula two",
         R"({"actions": [{"filters": [["0", "0"], ["0", "0"]]}]})", kFormulaTwo},
        {"unknown pile key", R"({"pile": {"diameter": "1000"}})", {}},
        {"pile precision", R"({"pile": {"precision": 1}})", {}},
        {"pile soil key", R"({"pile": {"negativeFriction": true}})", {}},
        {"unknown soil key", R"({"pile": {"drag": {"depth": "10"}}})", kFormulaTwo},
        {"soil flag as text", R"({"pile": {"sideResistance": "1"}})", kFormulaTwo},
        {"pile value", R"({"pile": {"d": [1000]}})", {}},
        {"key twice", R"({"precision": 1, "precision": 2})", {}},
        {"actions not an array", R"({"actions": {"sort": 4}})", {}},
        {"unknown action", R"({"actions": [{"save": true}]})", {}},
        {"two keys in an action", R"({"actions": [{"sort": 4, "fold": true}]})", {}},
        {"search false", R"({"actions": [{"search": false}]})", {}},
        {"column past the list",
         json{{"actions", {sortBy(formulaOneListLayout().columnCount())}}}.dump(),
         {}},
        {"column past the formula-two list",
         json{{"actions", {sortBy(formulaTwoListLayout().columnCount())}}}.dump(), kFormulaTwo},
        {"negative row", R"({"actions": [{"fetch": -1}]})", {}},
        {"huge row", R"({"actions": [{"fetch": 18446744073709551615}]})", {}},
        {"formula three", "{}", {"--formula", "3"}},
        {"unknown option", "{}", {"--table"}},
        {"time without value", "{}", {"--time"}},
        {"threads without value", "{}", {"--threads"}},
        {"no threads", "{}", {"--threads", "0"}},
        {"threads in words", "{}", {"--threads", "two"}},
        {"threads with a sign", "{}", {"--threads", "+2"}},
        {"too many threads", "{}", {"--threads", "1025"}},
        {"threads past any integer", "{}", {"--threads", "99999999999999999999"}},
        {"time of two lines", "{}", {"--time", "2026-12-10\n12:00"}},
        {"time with a tab", "{}", {"--time", "2026-12-10\t12:00"}},
        {"time with a noncharacter", "{}", {"--time", "2026-12-10 12:00\uFFFE"}},
        {"time of 65 characters", "{}", {"--time", "2026-12-10 12:00" + std::string(49, ' ')}},
        {"noncharacter in an item cell", withItems([](json& j) { j[1][0] = "1000\uFFFF"; }), {}},
        {"item cell of 33 characters",
         withItems([](json& j) { j[1][1] = "2000" + std::string(29, ' '); }),
         {}},
        {"filter cell of 33 characters",
         R"({"filters": [["0", ")" + std::string(33, '0') + R"("], ["0", "0"]]})",
         {}},
        {"noncharacter in a switch", R"({"switches": ["1\uFFFF", "0"]})", kFormulaTwo},
        {"NUL after the request", std::string(R"({"precision":0})") + '\0' + "garbage", {}},
        {"NUL alone", std::string(1, '\0'), {}},
        {"deep pile value",
         R"({"pile":{"d":)" + std::string(100000, '[') + std::string(100000, ']') + "}}",
         {}},
        {"deep pile value in formula two",
         R"({"pile":{"drag":{"layers":)" + std::string(100000, '[') + std::string(100000, ']') +
             "}}}",
         kFormulaTwo},
        {"sixty-five levels", std::string(65, '[') + std::string(65, ']'), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The input goes in as raw text, so cases can hold bytes, such as NUL or invalid JSON,
        // that a json value could not carry.
        std::istringstream in(c.input);
        std::ostringstream out, err;
        // Every refusal ends with kExitUsage, printing nothing on standard output and some text on
        // standard error.
        EXPECT_EQ(runSearchCommand(c.args, in, out, err), kExitUsage);
        EXPECT_EQ(out.str(), "");
        EXPECT_NE(err.str(), "");
    }
}

// ---- Formula two ----------------------------------------------------------------------

// A settling layer down to -40 m whose down-drag load outweighs half of Ra for the smaller
// default candidates: their [Nk]/Ra falls to 71%, and [N] is negative for 44 of the 360.
json settlingLayer() { return J(R"({"drag": {"layers": [["-40", "18", "0.3", "100"]]}})"); }

// Formula two keeps seven sort states, one per column named in the Case below.
std::vector<int> zeros(size_t n) { return std::vector<int>(n, 0); }

// With formula two and an empty request, the default search fills the soil columns as well as
// formula one's.
TEST(SearchCommandFormulaTwo, DefaultSearchListsTheSoilColumns) {
    const SearchRun run = runSearch(json::object(), kFormulaTwo);
    ASSERT_EQ(run.status, kExitOk) << run.err;
    const json& a = run.answer;
    EXPECT_EQ(a["status"], "计算完成，桩数：360 根");
    // In row 0, 1.2 × 604 = 724.8 and 8412 − 724.8 = 7687.2, shown as 7687. Then 7687 / 8412 ≈
    // 0.914 shows as 91%, and [Nk] equals Ra, giving 100%.
    const json& raw = a["raw"];
    ASSERT_EQ(raw.size(), 360u);
    for (size_t i = 0; i < raw.size(); ++i) {
        ASSERT_EQ(raw[i].size(), size_t(formulaTwoListLayout().columnCount())) << i;
        // By default every row records the down-drag switch on and the side-resistance switch off.
        ASSERT_EQ(raw[i][kIdQgn], "1") << i;
        ASSERT_EQ(raw[i][kIdFsk], "0") << i;
    }
    // The default layer's down-drag load, 604 kN on a 1000 mm circle: [N] = 8412 - 1.2 × 604.
    EXPECT_EQ(raw[0], json({"ZH-001", "圆  桩", "1000",     "-",      "14844", "8412", "2.0d",
                            "1",      "35.00",  "干 作 业", "1.0800", "C25",   "604",  "14844",
                            "100%",   "7687",   "91%",      "",       "1",     "0"}));
    // The headers cover every formula-two column, the switch columns included.
    EXPECT_EQ(a["headers"].size(), size_t(formulaTwoListLayout().columnCount()));
    EXPECT_EQ(a["sortStates"], json(zeros(7)));
    // Folded, the list shows columns 0 to 5 and 12 to 16, the cells that hold 604 through 91% in
    // row 0.
    EXPECT_EQ(a["visibleColumns"], json({0, 1, 2, 3, 4, 5, 12, 13, 14, 15, 16}));
    // The search ticked the down-drag box of the input screen (a new window has neither).
    EXPECT_EQ(a["input"]["negativeFriction"], true);
    EXPECT_EQ(a["input"]["sideResistance"], false);

    // Unfolded, the note columns show too; the switch columns never do.
    const SearchRun unfolded = runSearch(J(R"({"actions": [{"fold": true}]})"), kFormulaTwo);
    json shown = json::array();
    // Unfolded, the visible columns run from 0 up to Note. The switch columns after it stay
    // hidden.
    for (int c = 0; c <= twoColumn(ListField::Note); ++c) shown.push_back(c);
    EXPECT_EQ(unfolded.answer["visibleColumns"], shown);
}

// The switch rows, not the check boxes of "pile", decide the soil terms of a search.
TEST(SearchCommandFormulaTwo, SwitchesDecideTheSoilTerms) {
    struct Case {
        const char* name;
        json request;
        const char* idQgn;
        const char* idFsk;
        const char* ra;  // of the first row
        const char* qgn;
    };
    const std::vector<Case> cases = {
        {"side resistance only", J(R"({"switches": ["0", "1"]})"), "0", "1", "15472", "0"},
        // Above 1 counts as 1, below 1 as 0.
        {"out-of-range texts over the pile's boxes",
         J(R"({"pile": {"negativeFriction": false, "sideResistance": true},
               "switches": ["5", "-3"]})"),
         "1", "0", "14844", "604"},
        // An edit of a switch enables 计算 again.
        {"edited, then searched again",
         J(R"({"actions": [{"switches": ["0", "0"]}, {"search": true}]})"), "0", "0", "14844", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SearchRun run = runSearch(c.request, kFormulaTwo);
        ASSERT_EQ(run.status, kExitOk) << run.err;
        const json& raw = run.answer["raw"];
        ASSERT_EQ(raw.size(), 360u);
        for (size_t i = 0; i < raw.size(); ++i) {
            ASSERT_EQ(raw[i][kIdQgn], c.idQgn) << i;
            ASSERT_EQ(raw[i][kIdFsk], c.idFsk) << i;
        }
        EXPECT_EQ(raw[0][kTwoRa], c.ra);
        EXPECT_EQ(raw[0][kQgn], c.qgn);
        // After the search, the input screen's two boxes follow the switches the rows record.
        EXPECT_EQ(run.answer["input"]["negativeFriction"], std::string(c.idQgn) == "1");
        EXPECT_EQ(run.answer["input"]["sideResistance"], std::string(c.idFsk) == "1");
    }
}

TEST(SearchCommandFormulaTwo, SortsTheLimitColumns) {
    // The unsorted list is the baseline for showing that a sort changed the order.
    const SearchRun unsorted = runSearch({{"pile", settlingLayer()}}, kFormulaTwo);
    ASSERT_EQ(unsorted.status, kExitOk) << unsorted.err;
    struct Case {
        const char* name;
        json actions;
        int column;
        const char* status;
        std::vector<int> states;  // of d|a, Ra, Rc, [Nk], [Nk]/Ra, [N], [N]/Rc
        int direction;            // 1 ascending, -1 descending, 0 unchanged
    };
    // Per the comment, "71%" sorts before "100%". The IdQgn click is refused with a status naming
    // the sortable columns, and the states stay as the [Nk]/Ra sort left them.
    const std::vector<Case> cases = {
        // "71%" comes before "100%": the ratios compare as numbers.
        {"[Nk]/Ra",
         json::array({sortBy(kNkRatio)}),
         kNkRatio,
         "[Nk]/Ra升序排列完成",
         {0, 0, 0, 0, 1, 0, 0},
         1},
        {"[N] twice",
         json::array({sortBy(kN), sortBy(kN)}),
         kN,
         "[N]降序排列完成",
         {0, 0, 0, 0, 0, 2, 0},
         -1},
        {"hidden IdQgn",
         json::array({sortBy(kNkRatio), sortBy(kIdQgn)}),
         kIdQgn,
         "仅支持d、Ra、Rc、[Nk]、[N]及比率排序",
         {0, 0, 0, 0, 1, 0, 0},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SearchRun run =
            runSearch({{"pile", settlingLayer()}, {"actions", c.actions}}, kFormulaTwo);
        ASSERT_EQ(run.status, kExitOk) << run.err;
        EXPECT_EQ(run.answer["status"], c.status);
        EXPECT_EQ(run.answer["sortStates"], json(c.states));
        const json& raw = run.answer["raw"];
        ASSERT_EQ(raw.size(), 360u);
        // A refused sort has no order to check.
        if (c.direction == 0) continue;
        // The first and last cells must differ, so the column varies and the order check below has
        // something to test.
        EXPECT_NE(raw.front()[c.column], raw.back()[c.column]);
        // Multiplying by the direction turns both orders into one check: each step must not go
        // against it, and ties pass.
        for (size_t i = 1; i < raw.size(); ++i)
            ASSERT_GE(c.direction * (number(raw[i][c.column]) - number(raw[i - 1][c.column])), 0)
                << i;
    }
    // A click on a column that does not sort leaves the sorted list as it was.
    const SearchRun sorted =
        runSearch({{"pile", settlingLayer()}, {"actions", {sortBy(kNkRatio)}}}, kFormulaTwo);
    const SearchRun clicked = runSearch(
        {{"pile", settlingLayer()}, {"actions", {sortBy(kNkRatio), sortBy(kIdQgn)}}}, kFormulaTwo);
    EXPECT_EQ(clicked.answer["raw"], sorted.answer["raw"]);
    // The sort must have moved rows, or the equality above would prove nothing.
    EXPECT_NE(sorted.answer["raw"], unsorted.answer["raw"]);
}

TEST(SearchCommandFormulaTwo, FilterBoundsAllFourLimits) {
    const SearchRun unfiltered = runSearch({{"pile", settlingLayer()}}, kFormulaTwo);
    ASSERT_EQ(unfiltered.status, kExitOk) << unfiltered.err;
    // With hi at 1e15, the hand-built list drops rows only for falling under lo, unless a value
    // runs past 1e15.
    constexpr double kNoMax = 1e15;
    struct Bounds {
        double lo, hi;
    };
    struct Case {
        const char* name;
        json request;                  // besides the pile
        std::array<Bounds, 4> bounds;  // Ra, Rc, [Nk], [N]
    };
    const std::vector<Case> cases = {
        // Each bound drops rows that the other three keep.
        {"four bounds",
         J(R"({"filters": [["30000", "50000"], ["0", "25000"], ["5000", "40000"], ["0", "20000"]],
               "actions": [{"filter": true}]})"),
         {{{30000, 50000}, {0, 25000}, {5000, 40000}, {0, 20000}}}},
        // Bounds of 0 hold nothing back but a negative limit.
        {"edited to zero",
         J(R"({"actions": [{"filters": [["0", "0"], ["0", "0"], ["0", "0"], ["0", "0"]]},
                           {"filter": true}]})"),
         {{{0, kNoMax}, {0, kNoMax}, {0, kNoMax}, {0, kNoMax}}}},
    };
    // Same order as Bounds in each case.
    const std::array<int, 4> columns = {kTwoRa, kTwoRc, kNk, kN};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        json request = c.request;
        request["pile"] = settlingLayer();
        const SearchRun run = runSearch(request, kFormulaTwo);
        ASSERT_EQ(run.status, kExitOk) << run.err;
        json expected = json::array();
        // The expected list is the unfiltered raw list with every bound applied inclusively, in
        // raw order.
        for (const json& row : unfiltered.answer["raw"]) {
            bool passes = true;
            for (size_t k = 0; k < columns.size(); ++k) {
                const double v = number(row[columns[k]]);
                passes = passes && v >= c.bounds[k].lo && v <= c.bounds[k].hi;
            }
            if (passes) expected.push_back(row);
        }
        ASSERT_FALSE(expected.empty());
        // The filter must drop some rows, or the bounds were never tested.
        ASSERT_LT(expected.size(), unfiltered.answer["raw"].size());
        EXPECT_EQ(run.answer["shown"], "filtered");
        EXPECT_EQ(run.answer["filtered"], expected);
    }
}

// A double click takes the row's switches back to the input screen's check boxes.
TEST(SearchCommandFormulaTwo, FetchRestoresTheSwitches) {
    // Switches 0, 1; Ra sorted ascending; row 0 of the raw list fetched into the input screen.
    const SearchRun run =
        runSearch({{"switches", {"0", "1"}}, {"actions", {sortBy(kTwoRa), J(R"({"fetch": 0})")}}},
                  kFormulaTwo);
    ASSERT_EQ(run.status, kExitOk) << run.err;
    const json& row = run.answer["raw"][0];
    const json& input = run.answer["input"];
    EXPECT_EQ(run.answer["shown"], "input");
    EXPECT_EQ(input["d"], row[kTwoSize]);
    EXPECT_EQ(input["hr"], row[kTwoDepth]);
    // The boxes take the fetched row's switches rather than keeping the state the search left.
    EXPECT_EQ(input["negativeFriction"], false);
    EXPECT_EQ(input["sideResistance"], true);
}

// --save prints the formula-two file; its appendix describes the soil screens as the request
// filled them.
TEST(SearchCommandFormulaTwo, SaveEndsWithTheSoilAppendix) {
    // Each case gives a request and the appendix lines expected to end the formula-two file.
    struct Case {
        const char* name;
        const char* request;
        std::vector<std::string> appendix;
    };
    const std::vector<Case> cases = {
        {"both soil terms, three and two layers",
         R"({"switches": ["1", "1"],
             "pile": {"drag": {"Eg": "-0.5", "Ep": "-1.25", "p": "12.5",
                               "layers": [["-4", "17", "0.25", "20"], ["-8.5", "18", "0.3", "30"],
                                          ["-12", "19.5", "0.35", "40"]]},
                      "side": {"layers": [["5", "40"], ["3.5", "60"]]}}})",
         {
             "*****************************************************************",
             "*  附录：桩侧土体参数                                           *",
             "*    1、 桩侧土体负摩阻力参数                                   *",
             "*        -----------------------------------------------------  *",
             "*        土层    地面标高    桩顶标高       地面大面积荷载      *",
             "*        数 m      Eg(m)       Ep(m)             p(kPa)         *",
             "*        -----------------------------------------------------  *",
             "*          3      -0.500      -1.250             12.50          *",
             "*        -----------------------------------------------------  *",
             "*        土层    层底标高    土体重度    负摩阻力    土层侧阻   *",
             "*        序号      Ei(m)    γi(kN/m3)   系数ξni    qsik(kPa)  *",
             "*        -----------------------------------------------------  *",
             "*          1           -4         17       0.25           20    *",
             "*          2         -8.5         18        0.3           30    *",
             "*          3          -12       19.5       0.35           40    *",
             "*        -----------------------------------------------------  *",
             "*    2、 桩侧土体侧阻力参数                                     *",
             "*        -------------------------------------                  *",
             "*        土层    土层    土层厚度    土层侧阻                   *",
             "*        数 n    序号      li(m)     qsik(kPa)                  *",
             "*        -------------------------------------                  *",
             "*          2       1           5          40                    *",
             "*          2       2         3.5          60                    *",
             "*        -------------------------------------                  *",
             "*****************************************************************",
         }},
        {"neither",
         R"({"switches": ["0", "0"]})",
         {
             "**************************************************",
             "*  附录：桩侧土体参数                            *",
             "*    1、 桩侧土负摩阻力不考虑。                  *",
             "*    2、 桩侧土体侧阻力不考虑。                  *",
             "**************************************************",
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Formula two, saving, with the fixed time, so the tail can be matched exactly.
        const SearchRun run =
            runSearch(J(c.request), {"--formula", "2", "--save", "--time", kTime});
        ASSERT_EQ(run.status, kExitOk) << run.err;
        const std::vector<std::string> lines = linesOf(run.out);
        ASSERT_FALSE(lines.empty());
        // The first line frames the title with 93 '=' characters on each side.
        EXPECT_EQ(lines[0],
                  std::string(93, '=') + " 嵌岩桩优化计算原始结果 " + std::string(93, '='));
        // The file ends with the time line, an empty line, and then the appendix.
        std::vector<std::string> tail = {std::string("计算时间：") + kTime, ""};
        tail.insert(tail.end(), c.appendix.begin(), c.appendix.end());
        ASSERT_GE(lines.size(), tail.size());
        // Only the last tail.size() lines are compared, so the list body above them is left
        // unchecked here.
        EXPECT_EQ(
            std::vector<std::string>(lines.end() - static_cast<long>(tail.size()), lines.end()),
            tail);
    }
}

}  // namespace
}  // namespace pile::cli
