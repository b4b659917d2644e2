// Project files: a window's typed state saved and opened again, bad files refused with the key
// and the line and nothing changed, the title's "*", and the question before a book with
// unsaved piles is let go (退出, opening a project, the chooser's exit).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <variant>
#include <vector>

#include "app/model/application.h"
#include "app/model/formula_one_window.h"
#include "app/model/formula_two_window.h"
#include "app/model/project_file.h"
#include "books/text_file.h"
#include "tests/model/event_sequence.h"
#include "tests/model/fake_platform.h"

namespace pile {
namespace {

using test::FakePlatform;
using test::readBytes;

// Writes the bytes unchanged in binary mode and truncates any existing file. The stream is a
// temporary that is never checked, so a file that cannot be opened gets nothing and nothing is
// reported. It is also used to make an empty plain file where a folder is expected.
void writeBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Every control a project holds, as "name=state" lines: texts, items picked, boxes ticked, and
// whether each can be used; the soil grids' typed cells and every cell of the item table.
std::vector<std::string> typedControls(const CalculatorWindow& w) {
    // The lines follow a fixed order, so comparing two vectors catches a changed value, a missing
    // control and any difference in row counts.
    std::vector<std::string> out;
    // The " (disabled)" suffix puts each control's enabled state into the comparison, so a
    // reopened window that enables a different set of controls also fails.
    const auto put = [&out](const std::string& name, const Control& c, const std::string& value) {
        out.push_back(name + "=" + value + (c.enabled() ? "" : " (disabled)"));
    };
    const InputScreen& in = w.inputScreen();
    put("cbb_jmlx", in.cbb_jmlx, std::to_string(in.cbb_jmlx.index()));
    put("cbe_dd", in.cbe_dd, in.cbe_dd.text());
    put("cbe_tyzd", in.cbe_tyzd, in.cbe_tyzd.text());
    put("cbe_hr", in.cbe_hr, in.cbe_hr.text());
    put("cbb_hnt", in.cbb_hnt, in.cbb_hnt.text());
    put("cbb_czgy", in.cbb_czgy, in.cbb_czgy.text());
    put("rdb_fuk", in.rdb_fuk, in.rdb_fuk.checked() ? "on" : "off");
    put("edt_frk", in.edt_frk, in.edt_frk.text());
    put("edt_fuk", in.edt_fuk, in.edt_fuk.text());
    put("ckb_ystj", in.ckb_ystj, in.ckb_ystj.checked() ? "on" : "off");
    put("popbox_jingdu", in.popbox_jingdu, std::to_string(in.popbox_jingdu.index()));
    // Rows come from the grid's own rowCount and columns 0 to 4 are read. A table of another
    // length therefore gives a list of another length.
    const Grid& items = w.optimisationScreen().Grid1_Youhuaxuanxiang;
    for (int r = 0; r < items.rowCount(); ++r)
        for (int c = 0; c < 5; ++c)
            put("item " + std::to_string(r) + "," + std::to_string(c), items, items.cell(r, c));
    // Only a formula-two window has these screens. For a formula-one window the list ends after
    // the item table, so a formula-one list never equals a formula-two list.
    if (const auto* two = dynamic_cast<const FormulaTwoWindow*>(&w)) {
        const FormulaTwoInputScreen& f = two->formulaTwoInput();
        put("ckb_fumozhuli", f.ckb_fumozhuli, f.ckb_fumozhuli.checked() ? "on" : "off");
        put("ckb_zhengmozhuli", f.ckb_zhengmozhuli, f.ckb_zhengmozhuli.checked() ? "on" : "off");
        // The two buttons have no text to record. The empty value leaves only their enabled state
        // in the line.
        put("cbt_fumozhuli", f.cbt_fumozhuli, "");
        put("cbt_zhengmozhuli", f.cbt_zhengmozhuli, "");
        const NegativeFrictionScreen& d = two->dragScreen();
        put("cbe_Junbuhezai", d.cbe_Junbuhezai, d.cbe_Junbuhezai.text());
        put("edt_Dimianbiaogao", d.edt_Dimianbiaogao, d.edt_Dimianbiaogao.text());
        put("edt_Zhuangdingbiaogao", d.edt_Zhuangdingbiaogao, d.edt_Zhuangdingbiaogao.text());
        put("cbb_Tuchengshu", d.cbb_Tuchengshu, d.cbb_Tuchengshu.text());
        const Grid& dg = d.Grid1_Fumozhulijisuan;
        // Only the columns from drag_col::kNumber to drag_col::kQsik, inclusive, are compared. The
        // side grid below uses the same range of side_col.
        for (int r = 0; r < dg.rowCount(); ++r)
            for (int c = drag_col::kNumber; c <= drag_col::kQsik; ++c)
                put("drag " + std::to_string(r) + "," + std::to_string(c), dg, dg.cell(r, c));
        const SideResistanceScreen& s = two->sideScreen();
        put("cbb_ZhengTuchengshu", s.cbb_ZhengTuchengshu, s.cbb_ZhengTuchengshu.text());
        const Grid& sg = s.Grid1_Zhengmozhulijisuan;
        for (int r = 0; r < sg.rowCount(); ++r)
            for (int c = side_col::kNumber; c <= side_col::kQsik; ++c)
                put("side " + std::to_string(r) + "," + std::to_string(c), sg, sg.cell(r, c));
    }
    return out;
}

// ---- Round trip ------------------------------------------------------------------------------

// A window brought to a random state by user actions is saved; a new window opens the file
// and saves it again: the files are the same bytes and every control a project holds reads
// as it did.
void roundTrip(int formula, std::uint32_t seed) {
    // Puts the formula and seed on every failure, so a failing run can be repeated with the same
    // choices.
    SCOPED_TRACE("formula " + std::to_string(formula) + ", seed " + std::to_string(seed));
    test::EventSequence sequence(formula);
    test::Choices choices(seed);
    std::string done;
    // Takes 150 random user actions. Each step returns an empty string on success. On failure,
    // done is streamed with the message so the steps taken so far can be seen.
    for (int i = 0; i < 150; ++i) ASSERT_EQ(sequence.step(choices, done), "") << done;
    CalculatorWindow& original = sequence.window();

    FakePlatform fake;
    std::filesystem::create_directories(fake.documents.path);
    // The Chinese names, built with pathFromUtf8, make the round trip also exercise non-ASCII
    // paths through the platform.
    const auto first = fake.documents.path / pathFromUtf8("一.rpile.json");
    const auto second = fake.documents.path / pathFromUtf8("二.rpile.json");
    // The first file is written straight from the original window's typed state, not through its
    // save button. Only the reopened window saves through a dialog.
    writeProjectFile(first, projectText(typedStateOf(original)));

    Application app(fake.platform);
    // Returns null when the file is refused. The last error the fake platform showed is printed
    // with the failure.
    CalculatorWindow* reopened = app.openProject(first);
    ASSERT_NE(reopened, nullptr) << (fake.errors.shown.empty() ? "" : fake.errors.shown.back());
    EXPECT_EQ(reopened->pileCounter(), 0);  // opening computes nothing
    fake.dialogs.savePath = second;
    // The fake save dialog answers with second, so "save as" writes there without a real dialog.
    reopened->saveProjectAsClick();
    // Equal bytes show that reading and writing again loses nothing and that the text depends only
    // on the typed state.
    EXPECT_EQ(readBytes(second), readBytes(first));
    EXPECT_EQ(typedControls(*reopened), typedControls(original));
}

// Runs 12 seeds for each of the two formulas, 24 round trips in all.
TEST(ProjectFile, RandomWindowStatesRoundTrip) {
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        roundTrip(1, seed);
        roundTrip(2, seed);
    }
}

TEST(ProjectFile, SavedIndentedInAFixedKeyOrder) {
    FakePlatform fake;
    FormulaTwoWindow window(fake.platform);
    const std::string text = projectText(typedStateOf(window));
    const std::vector<std::string> order = {"\"format\"", "\"version\"",  "\"formula\"",
                                            "\"pile\"",   "\"section\"",  "\"negativeFriction\"",
                                            "\"drag\"",   "\"side\"",     "\"precision\"",
                                            "\"items\"",  "\"switches\"", "\"filters\""};
    // Each search starts where the previous key was found, so every key must appear at or after
    // the one before it, in the listed order.
    std::size_t at = 0;
    for (const std::string& key : order) {
        const std::size_t found = text.find(key, at);
        ASSERT_NE(found, std::string::npos) << key;
        at = found;
    }
    // rfind with position 0 is a starts-with test. The text must open with two-space indentation,
    // "format" first and "version" second.
    EXPECT_EQ(text.rfind("{\n  \"format\": \"rockpile-project\",\n  \"version\": 1,\n", 0), 0u);
    EXPECT_EQ(text.back(), '\n');
}

// ---- Bad files -----------------------------------------------------------------------------

TEST(ProjectFile, BadFilesNameTheKeyAndTheLine) {
    const std::string head = "{\"format\": \"rockpile-project\",\n\"version\": 1,\n\"formula\": ";
    struct Case {
        const char* name;
        std::string text;
        std::string key;
        // Lines are counted from 1. The "nested too deep" case expects 0, where the problem
        // carries no line.
        int line;
        const char* chinese;  // a part of the window's message
    };
    const std::string twentyOne = [] {
        std::string rows;
        // Builds 21 rows of two cells joined by commas, one row more than the 20 layers the "more
        // than 20 layers" case refuses.
        for (int i = 0; i < 21; ++i) rows += std::string(i ? "," : "") + "[\"1\", \"2\"]";
        return rows;
    }();
    const std::string elevenItemRows = [] {
        std::string rows;
        // Builds eleven rows of three cells. The row appended after them has index 11, which is
        // why the expected key is "items[11][2]".
        for (int i = 0; i < 11; ++i) rows += std::string(i ? "," : "") + "[\"1\", \"2\", \"3\"]";
        return rows;
    }();
    const std::vector<Case> cases = {
        {"not JSON", "{\"format\": \"rockpile-project\",\n\"version\": 1,,\n}", "", 2,
         "不是有效的 JSON"},
        {"not an object", "[1, 2]", "", 1, "不是项目文件"},
        {"not a project", "{\"format\": \"other\"}", "format", 1, "不是嵌岩桩项目文件"},
        {"no format", "{\"pile\": {}}", "", 1, "不是嵌岩桩项目文件"},
        {"later version", "{\"format\": \"rockpile-project\",\n\"version\": 2, \"formula\": 1}",
         "version", 2, "版本比本程序新"},
        {"unknown key", head + "1,\n\"pile\": {\n\"d\": \"1000\",\n\"dd\": \"1\"}}", "pile.dd", 6,
         "未知的键"},
        {"soil key in formula one", head + "1,\n\"pile\": {\"drag\": {}}}", "pile.drag", 4,
         "未知的键"},
        {"actions are no project's", head + "1,\n\"actions\": []}", "actions", 4, "未知的键"},
        {"wrong type", head + "1,\n\"pile\": {\n\"slope\": \"yes\"}}", "pile.slope", 5,
         "true 或 false"},
        {"text of wrong type", head + "1,\n\"pile\": {\"d\": [1000]}}", "pile.d", 4,
         "应为文字或数字"},
        {"control character", head + "1,\n\"pile\": {\n\"hr\": \"1.0d\\u0009\"}}", "pile.hr", 5,
         "控制字符"},
        {"line separator",
         head + "2,\n\"pile\": {\"drag\": {\"layers\": [[\"1\", \"2\", "
                "\"3\",\n\"4\\u2028\"]]}}}",
         "pile.drag.layers[0][3]", 5, "控制字符"},
        {"noncharacter in a size", head + "1,\n\"pile\": {\n\"d\": \"1200\\uFFFE\"}}", "pile.d", 5,
         "非字符"},
        {"last noncharacter of a plane", head + "1,\n\"pile\": {\n\"frk\": \"25\\uDBFF\\uDFFF\"}}",
         "pile.frk", 5, "非字符"},
        {"noncharacter in a filter cell",
         head + "1,\n\"filters\": [[\"1\", \"2\"],\n[\"1\", \"\\uFDD0\"]]}", "filters[1][1]", 5,
         "非字符"},
        {"size of 65 characters",
         head + "1,\n\"pile\": {\n\"d\": \"1200" + std::string(61, ' ') + "\"}}", "pile.d", 5,
         "不能超过64个字符"},
        {"depth of 65 characters",
         head + "1,\n\"pile\": {\n\"hr\": \"1.0d" + std::string(61, 'x') + "\"}}", "pile.hr", 5,
         "不能超过64个字符"},
        {"soil cell of 33 characters",
         head + "2,\n\"pile\": {\"drag\": {\"layers\": [[\"1\", \"2\", \"3\",\n\"" +
             std::string(33, '4') + "\"]]}}}",
         "pile.drag.layers[0][3]", 5, "不能超过32个字符"},
        {"Eg of 33 characters",
         head + "2,\n\"pile\": {\"drag\": {\n\"Eg\": \"" + std::string(33, '1') + "\"}}}",
         "pile.drag.Eg", 5, "不能超过32个字符"},
        {"item cell of 33 characters",
         head + "1,\n\"items\": [" + elevenItemRows + ",\n[\"1\", \"2\", \"" +
             std::string(33, '3') + "\"]]}",
         "items[11][2]", 5, "不能超过32个字符"},
        {"more than 20 layers",
         head + "2,\n\"pile\": {\"side\": {\n\"layers\": [" + twentyOne + "]}}}",
         "pile.side.layers", 5, "1到20层"},
        {"item row of two cells", head + "1,\n\"items\": [[\"1\", \"2\", \"3\"], [\"1\", \"2\"]]}",
         "items", 4, "应有12行"},
        {"filter row of three cells",
         head + "1,\n\"filters\": [[\"1\", \"2\"],\n[\"1\", \"2\", \"3\"]]}", "filters[1]", 5,
         "2项"},
        {"process out of range", head + "1,\n\"pile\": {\"section\": 2,\n\"process\": 3}}",
         "pile.process", 5, "0到0"},
        {"a key twice", head + "1,\n\"precision\": 1, \"precision\": 2}", "", 4,
         "两个键“precision”"},
        // The second "d" is written with an escape; the reader sees the same key. The "d"
        // inside the string value and in "side" are no keys of the pile.
        {"a key twice, escaped, in a nested object",
         head + "2,\n\"pile\": {\"d\": \"d\", \"side\": {\"layers\": [[\"1\", \"2\"]]},\n\"c\": "
                "\"0\",\n\"\\u0064\": \"2\"}}",
         "", 6, "两个键“d”"},
        // A file saved in GBK: "岩" is the bytes D1 D2, which are not UTF-8.
        {"GBK text", head + "1,\n\"pile\": {\n\"d\": \"\xD1\xD2\"}}", "", 5, "UTF-8 编码"},
        {"nested too deep", head + "1, \"pile\": " + std::string(100, '[') + "}", "", 0,
         "嵌套层数"},
    };
    // Each case must give a ProjectProblem with exactly the expected key and line. Its Chinese
    // text must contain the listed fragment.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto read = readProjectText(c.text);
        ASSERT_TRUE(std::holds_alternative<ProjectProblem>(read));
        const ProjectProblem& problem = std::get<ProjectProblem>(read);
        EXPECT_EQ(problem.key, c.key);
        EXPECT_EQ(problem.line, c.line);
        EXPECT_NE(problem.chineseText().find(c.chinese), std::string::npos)
            << problem.chineseText();
        // An empty key marks a whole-file problem, such as syntax, format, encoding, a duplicate
        // key or depth. Only when a key is expected must the English text quote it.
        if (!c.key.empty()) {
            EXPECT_NE(problem.englishText().find("\"" + c.key + "\""), std::string::npos);
        }
    }
}

TEST(ProjectFile, ARefusedFileChangesNothing) {
    FakePlatform fake;
    Application app(fake.platform);
    // A formula-two window with one computed pile, so the refused open below runs with a pile
    // held.
    app.openCalculator(CalculatorKind::FormulaTwo);
    CalculatorWindow* window = app.BVK_FRM_WENA2();
    window->inputScreen().cbe_dd.setText("1800");
    window->inputScreen().cbt_computeClick();
    const std::vector<std::string> before = typedControls(*window);

    std::filesystem::create_directories(fake.documents.path);
    const auto bad = fake.documents.path / pathFromUtf8("坏.rpile.json");
    writeBytes(bad,
               "{\"format\": \"rockpile-project\", \"version\": 1, \"formula\": 2,\n"
               "\"pile\": {\"d\": \"1200\", \"grade\": 99}}");
    // A refused file opens no window and shows exactly one error. It names the file, the line and
    // the key.
    EXPECT_EQ(app.openProject(bad), nullptr);
    ASSERT_EQ(fake.errors.shown.size(), 1u);
    EXPECT_EQ(fake.errors.shown[0],
              "项目文件“坏.rpile.json”不能打开：第2行，键“pile.grade”：应在0到7之间");
    // The same window object stays in place, its controls read as before and its pile is still
    // held. No save question was asked even though a pile exists.
    EXPECT_EQ(app.BVK_FRM_WENA2(), window);
    EXPECT_EQ(typedControls(*window), before);
    EXPECT_EQ(window->pileCounter(), 1);
    EXPECT_TRUE(fake.dialogs.asked.empty());
}

TEST(ProjectFile, AHugeFileIsRefusedUnread) {
    FakePlatform fake;
    std::filesystem::create_directories(fake.documents.path);
    const auto huge = fake.documents.path / "huge.rpile.json";
    {
        std::ofstream out(huge, std::ios::binary);
        out << "{\"format\": \"rockpile-project\", \"pile\": {\"d\": \"";
        // Seeking to 100 × 1024 × 1024 = 104,857,600 bytes and writing there makes the file at
        // least that long.
        out.seekp(100 * 1024 * 1024);  // sparse: 100 MB on disk in no time
        out << "\"}}";
    }
    auto read = readProjectFile(huge);
    ASSERT_TRUE(std::holds_alternative<ProjectProblem>(read));
    // The refusal is checked only through the English text containing "larger than".
    EXPECT_NE(std::get<ProjectProblem>(read).englishText().find("larger than"), std::string::npos);
}

// ---- What opening does -------------------------------------------------------------------------

TEST(ProjectFile, FieldsTheLiveChecksRefuseOpenAsTypedAndComputeRefusesThem) {
    FakePlatform fake;
    std::filesystem::create_directories(fake.documents.path);
    const auto path = fake.documents.path / "typed.rpile.json";
    // The file holds d as "1,000", an empty hr and precision 0. These are opened exactly as
    // written.
    writeBytes(path,
               "{\"format\": \"rockpile-project\", \"version\": 1, \"formula\": 1,"
               " \"pile\": {\"d\": \"1,000\", \"hr\": \"\"}, \"precision\": 0}");
    Application app(fake.platform);
    CalculatorWindow* window = app.openProject(path);
    ASSERT_NE(window, nullptr);
    InputScreen& in = window->inputScreen();
    EXPECT_EQ(in.cbe_dd.text(), "1,000");
    EXPECT_EQ(in.cbe_hr.text(), "");
    EXPECT_EQ(in.popbox_jingdu.index(), 0);
    // Opening leaves the result box empty and the compute button visible, since nothing has been
    // computed yet.
    EXPECT_EQ(in.edt_ra.text(), "");
    EXPECT_TRUE(in.cbt_compute.visible());
    // Compute is where the typed values are judged: it adds no pile and colours the d box red.
    in.cbt_computeClick();
    EXPECT_EQ(window->pileCounter(), 0);
    EXPECT_EQ(in.cbe_dd.textColour(), TextColour::Red);
}

TEST(ProjectFile, AFileOfTheOtherFormulaOpensTheOtherCalculator) {
    FakePlatform fake;
    std::filesystem::create_directories(fake.documents.path);
    const auto path = fake.documents.path / pathFromUtf8("二.rpile.json");
    // A formula-two file opened from a formula-one window.
    writeBytes(path,
               "{\"format\": \"rockpile-project\", \"version\": 1, \"formula\": 2,"
               " \"pile\": {\"negativeFriction\": true}}");
    Application app(fake.platform);
    CalculatorWindow* one = app.openCalculator(CalculatorKind::FormulaOne);
    fake.dialogs.openPath = path;
    // The click only records the chosen path, which takeProjectToOpen hands over. The application
    // then opens it, and the fake dialog records that the chooser started in the Documents folder.
    one->openProjectClick();
    const auto chosen = one->takeProjectToOpen();
    ASSERT_TRUE(chosen);
    EXPECT_EQ(fake.dialogs.openedIn, std::vector<std::filesystem::path>{fake.documents.path});
    CalculatorWindow* two = app.openProject(*chosen);
    ASSERT_NE(two, nullptr);
    // The file opened the formula-two window, and the formula-one window stays where it was.
    EXPECT_EQ(app.BVK_FRM_WENA2(), two);
    EXPECT_EQ(app.BVK_FRM_WENA1(), one);
    EXPECT_TRUE(dynamic_cast<FormulaTwoWindow*>(two)->formulaTwoInput().ckb_fumozhuli.checked());
}

TEST(ProjectFile, TheTitleNamesTheFileAndMarksAChange) {
    FakePlatform fake;
    FormulaOneWindow window(fake.platform);
    // With no project path, the title is the calculator's name alone.
    EXPECT_EQ(window.windowTitle(), "嵌岩桩承载力计算 (DBJ50-200-2014)");

    // The first save proposes a name in the Documents folder; the suffix is added.
    fake.dialogs.savePath = fake.documents.path / pathFromUtf8("桩");
    window.saveProjectClick();
    ASSERT_EQ(fake.dialogs.suggested.size(), 1u);
    EXPECT_EQ(fake.dialogs.suggested[0], fake.documents.path / pathFromUtf8(kProjectDefaultName));
    EXPECT_EQ(window.projectPath(), fake.documents.path / pathFromUtf8("桩.rpile.json"));
    EXPECT_EQ(window.windowTitle(), "桩.rpile.json - 嵌岩桩承载力计算 (DBJ50-200-2014)");

    window.inputScreen().cbe_dd.setText("1500");
    // Any control that differs from the saved file puts "*" before the file name in the title.
    EXPECT_EQ(window.windowTitle(), "*桩.rpile.json - 嵌岩桩承载力计算 (DBJ50-200-2014)");
    window.inputScreen().cbe_dd.setText("1000");  // back as in the file
    // Typing the saved value back clears the mark. The mark follows what differs from the file,
    // not whether anything was typed.
    EXPECT_FALSE(window.projectModified());
    window.inputScreen().cbe_dd.setText("1600");
    window.saveProjectClick();  // to the same file, without a question
    // The count of suggested names is still one: the second save showed no dialog.
    EXPECT_EQ(fake.dialogs.suggested.size(), 1u);
    EXPECT_FALSE(window.projectModified());
    // The file on disk now holds the new value of d.
    EXPECT_NE(readBytes(window.projectPath()).find("\"d\": \"1600\""), std::string::npos);

    // A cancelled dialog saves nothing.
    fake.dialogs.savePath.clear();
    window.saveProjectAsClick();
    // After the cancelled dialog the window keeps the path it had.
    EXPECT_EQ(window.projectPath(), fake.documents.path / pathFromUtf8("桩.rpile.json"));
}

TEST(ProjectFile, ASaveThatFailsKeepsTheFileAndThrows) {
    FakePlatform fake;
    FormulaOneWindow window(fake.platform);
    // The folder does not exist, so writing fails with FileWriteError. The project path stays
    // empty: a failed save does not take on the new name.
    fake.dialogs.savePath = fake.documents.path / "no such folder" / "p.rpile.json";
    EXPECT_THROW(window.saveProjectAsClick(), FileWriteError);
    EXPECT_TRUE(window.projectPath().empty());
}

// ---- The question before a book is let go
// --------------------------------------------------------

class BookQuestionTest : public ::testing::Test {
  protected:
    // The window pointer stays null until SetUp opens a formula-one calculator for each test.
    FakePlatform fake;
    Application app{fake.platform};
    CalculatorWindow* window = nullptr;

    void SetUp() override { window = app.openCalculator(CalculatorKind::FormulaOne); }
    // Each computed value of d adds one pile. A failing ASSERT here ends only this helper, not the
    // test that called it.
    void computeThree() {
        for (const char* d : {"1000", "1200", "1400"}) {
            window->inputScreen().cbe_dd.setText(d);
            window->inputScreen().cbt_computeClick();
        }
        ASSERT_EQ(window->pileCounter(), 3);
    }
    // Both the detailed book and the summary table must exist in the Documents folder.
    bool booksSaved() const {
        return std::filesystem::exists(fake.documents.path / pathFromUtf8(kDetailedBookFileName)) &&
               std::filesystem::exists(fake.documents.path / pathFromUtf8(kSummaryTableFileName));
    }
};

TEST_F(BookQuestionTest, ExitWithUnsavedPilesAsks) {
    computeThree();
    // The fake dialog takes one answer from this list for each question it is asked.
    fake.dialogs.answers = {SaveAnswer::Cancel};
    window->cbt_tuichuClick();
    EXPECT_EQ(fake.dialogs.asked,
              std::vector<std::string>{"计算书中有未保存的计算结果，是否先保存计算书？"});
    // Cancel keeps the window open with all three piles.
    EXPECT_FALSE(window->closeRequested());
    EXPECT_EQ(window->pileCounter(), 3);

    fake.dialogs.answers = {SaveAnswer::Discard};
    window->cbt_tuichuClick();
    EXPECT_TRUE(window->closeRequested());
    // Discard closes the window without writing either page.
    EXPECT_FALSE(booksSaved());
}

TEST_F(BookQuestionTest, SaveWritesBothPagesThenCloses) {
    computeThree();
    fake.dialogs.answers = {SaveAnswer::Save};
    window->cbt_tuichuClick();
    EXPECT_TRUE(window->closeRequested());
    EXPECT_TRUE(booksSaved());
    EXPECT_NE(readBytes(fake.documents.path / pathFromUtf8(kSummaryTableFileName)).find("ZH3"),
              std::string::npos);
}

TEST_F(BookQuestionTest, ASaveThatFailsKeepsTheWindow) {
    computeThree();
    // The Documents path is made a plain empty file, so writing the books under it fails.
    fake.documents.path = fake.temp.path() / "a file";
    writeBytes(fake.documents.path, "");
    fake.dialogs.answers = {SaveAnswer::Save};
    // The click is run through dispatchEvent with the fake error sink, which returns false for
    // this failing save.
    EXPECT_FALSE(dispatchEvent(fake.errors, [&] { window->cbt_tuichuClick(); }));
    EXPECT_FALSE(window->closeRequested());
    // After the failed save the piles still count as unsaved, and the window stays open.
    EXPECT_TRUE(window->holdsUnsavedPiles());
}

TEST_F(BookQuestionTest, NoQuestionForAnEmptyOrSavedBook) {
    // An empty book closes without a question. calculatorClosed lets the application open a fresh
    // window of the same kind.
    window->cbt_tuichuClick();  // nothing computed
    EXPECT_TRUE(window->closeRequested());
    app.calculatorClosed(CalculatorKind::FormulaOne);

    window = app.openCalculator(CalculatorKind::FormulaOne);
    window->inputScreen().cbt_computeClick();
    // A book whose only pile was deleted also closes without a question.
    window->bookScreen().cbt_sanchuClick();  // the only pile deleted
    window->cbt_tuichuClick();
    EXPECT_TRUE(window->closeRequested());
    app.calculatorClosed(CalculatorKind::FormulaOne);

    // Both pages saved by hand; a later search fills no book.
    window = app.openCalculator(CalculatorKind::FormulaOne);
    computeThree();
    // One save leaves the book still unsaved. The page is then switched, and a second save writes
    // the other page.
    window->cbt_SaveClick();
    EXPECT_TRUE(window->holdsUnsavedPiles());  // the summary table is not saved yet
    window->bookScreen().cbt_PageBookClick();
    window->cbt_SaveClick();
    EXPECT_FALSE(window->holdsUnsavedPiles());
    // Running an optimisation search afterwards adds no unsaved piles, so closing still asks
    // nothing.
    window->cbt_YouHuaClick();
    window->optimisationScreen().cbt_YHcomputeClick();
    window->cbt_YHfanhuiClick();
    window->cbt_tuichuClick();
    EXPECT_TRUE(window->closeRequested());
    // No question was asked anywhere in the three closes.
    EXPECT_TRUE(fake.dialogs.asked.empty());
}

TEST_F(BookQuestionTest, OpeningAProjectOverUnsavedPilesAsks) {
    computeThree();
    std::filesystem::create_directories(fake.documents.path);
    const auto path = fake.documents.path / "p.rpile.json";
    writeBytes(path,
               "{\"format\": \"rockpile-project\", \"version\": 1, \"formula\": 1,"
               " \"pile\": {\"d\": \"2000\"}}");
    std::vector<CalculatorKind> closing;
    // Records each calculator the application lets go while opening the project.
    app.onCalculatorClosing = [&](CalculatorKind kind) { closing.push_back(kind); };

    // Cancel refuses the open: the old window stays with its last typed d, and nothing is closed.
    fake.dialogs.answers = {SaveAnswer::Cancel};
    EXPECT_EQ(app.openProject(path), nullptr);
    EXPECT_EQ(app.BVK_FRM_WENA1(), window);
    EXPECT_EQ(window->inputScreen().cbe_dd.text(), "1400");
    EXPECT_TRUE(closing.empty());

    // Discard lets the formula-one window go and opens a new one from the file, holding no piles.
    // Two questions have now been asked in all.
    fake.dialogs.answers = {SaveAnswer::Discard};
    CalculatorWindow* opened = app.openProject(path);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(closing, std::vector<CalculatorKind>{CalculatorKind::FormulaOne});
    EXPECT_EQ(opened->inputScreen().cbe_dd.text(), "2000");
    EXPECT_EQ(opened->pileCounter(), 0);
    EXPECT_EQ(fake.dialogs.asked.size(), 2u);
}

TEST_F(BookQuestionTest, TheChoosersExitAsksEachWindow) {
    computeThree();
    fake.dialogs.answers = {SaveAnswer::Cancel};
    // Closing from here asks about the calculator's unsaved piles. Cancel keeps it open. Discard
    // closes both it and the calculator window.
    app.BVK_FRM_WENA0()->cbt_guanbiClick();
    EXPECT_FALSE(app.BVK_FRM_WENA0()->closeRequested());
    fake.dialogs.answers = {SaveAnswer::Discard};
    app.BVK_FRM_WENA0()->cbt_guanbiClick();
    EXPECT_TRUE(app.BVK_FRM_WENA0()->closeRequested());
    EXPECT_TRUE(window->closeRequested());
}

}  // namespace
}  // namespace pile
