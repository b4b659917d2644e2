// The formula-one window: the screen flow, the books with delete-last, the page switch with
// BookSaveState, and saving with the storage permission.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/model/formula_one_window.h"
#include "books/detailed_book.h"
#include "books/text_file.h"
#include "sheets/table_exports.h"
#include "sheets/xlsx_file.h"
#include "tests/model/fake_platform.h"

namespace pile {
namespace {

class CalculatorWindowTest : public ::testing::Test {
  protected:
    test::FakePlatform fake;
    // The fixture's members are built in declaration order, so fake must stay above window: the
    // window is built from fake.platform. input and books are references into the window and are
    // valid only while the window lives.
    FormulaOneWindow window{fake.platform};
    InputScreen& input = window.inputScreen();
    BookScreen& books = window.bookScreen();

    // Both helpers return references to the memos' live lines. A test that needs a snapshot must
    // copy them first, as the delete-last test does.
    const std::vector<std::string>& detailed() const { return books.meo_jisuanjieguo_Doc.lines(); }
    const std::vector<std::string>& table() const { return books.meo_jisuanjieguo_Xls.lines(); }
    // Joins a UTF-8 file name onto the fake Documents folder. The tests compare this path with
    // savedPath() and read saved bytes from it.
    std::filesystem::path documentsFile(const char* name) const {
        return fake.documents.path / pathFromUtf8(name);
    }
    // Saves through the event dispatch, as the view does.
    bool save() {
        // Failure is seen through the returned bool: when the folder cannot be written, save()
        // returns false and fake.errors gains one entry.
        return dispatchEvent(fake.errors, [this] { window.cbt_SaveClick(); });
    }
};

// rfind(prefix, 0) can only match at position 0, so this is a starts-with test. An empty prefix
// counts every line.
int countLinesStartingWith(const std::vector<std::string>& lines, const std::string& prefix) {
    int n = 0;
    for (const auto& l : lines) n += l.rfind(prefix, 0) == 0 ? 1 : 0;
    return n;
}

TEST_F(CalculatorWindowTest, NewWindowShowsTheInputScreenOnly) {
    EXPECT_TRUE(window.MainFormLayer.visible());
    EXPECT_FALSE(window.JieGuo_DocLayer.visible());
    EXPECT_TRUE(input.cbt_compute.visible());
    EXPECT_FALSE(input.cbt_View.visible());
    EXPECT_EQ(window.pileCounter(), 0);
    EXPECT_EQ(window.bookSaveState(), 0);
    EXPECT_FALSE(window.optimisationMode());
    EXPECT_EQ(books.cbt_PageBook.text(), "1");
    EXPECT_FALSE(books.cbt_sanchu.enabled());
    EXPECT_EQ(books.tcb_meoFontSize.value(), 14);
    EXPECT_TRUE(books.meo_jisuanjieguo_Doc.visible());
    EXPECT_FALSE(books.meo_jisuanjieguo_Xls.visible());
    EXPECT_TRUE(detailed().empty());
    EXPECT_STREQ(CalculatorWindow::kCaption, "嵌岩桩承载力计算 (DBJ50-200-2014)");
}

TEST_F(CalculatorWindowTest, ComputeWritesBothBooksAndResultShowsThem) {
    input.cbt_computeClick();
    EXPECT_EQ(window.pileCounter(), 1);
    // bookSaveState works as two flags. Saving the detailed book on page 1 turns 3 into 2, and
    // saving the table on page 2 turns 2 into 0. So bit value 1 belongs to the detailed book and 2
    // to the table.
    EXPECT_EQ(window.bookSaveState(), 3);
    EXPECT_TRUE(books.cbt_Save.enabled());
    EXPECT_TRUE(books.cbt_sanchu.enabled());
    ASSERT_FALSE(detailed().empty());
    EXPECT_EQ(detailed().front(), "================== 嵌岩桩计算书 ==================");
    EXPECT_EQ(detailed().back(), std::string("计算时间：") + test::kFixedTime);
    // One pile gives ten table lines. DeleteLastWithOnePileEmptiesBothBooks expects the same ten
    // after the table is emptied and recomputed.
    EXPECT_EQ(table().size(), 5u + 1u + 4u);

    window.cbt_ViewClick();
    EXPECT_FALSE(window.MainFormLayer.visible());
    EXPECT_TRUE(window.JieGuo_DocLayer.visible());
    window.cbt_ExitClick();
    EXPECT_TRUE(window.MainFormLayer.visible());
    EXPECT_FALSE(window.JieGuo_DocLayer.visible());
    EXPECT_TRUE(input.cbt_View.visible());  // Back changes nothing else
}

TEST_F(CalculatorWindowTest, DeleteLastWithSeveralPilesTakesOutTheLastOne) {
    input.cbt_computeClick();
    // Copies are taken here because detailed() and table() change with the next computation.
    const std::vector<std::string> afterFirst = detailed();
    const std::vector<std::string> tableAfterFirst = table();
    input.cbe_dd.setText("1200");
    input.cbt_computeClick();
    ASSERT_EQ(window.pileCounter(), 2);
    // Two piles still end with a single time line, so the time line is not repeated per pile.
    ASSERT_EQ(countLinesStartingWith(detailed(), "计算时间："), 1);

    const auto revision = books.meo_jisuanjieguo_Doc.revision();
    books.cbt_sanchuClick();
    EXPECT_EQ(window.pileCounter(), 1);
    EXPECT_EQ(detailed(), afterFirst);
    EXPECT_EQ(table(), tableAfterFirst);
    EXPECT_GT(books.meo_jisuanjieguo_Doc.revision(), revision);
    EXPECT_EQ(window.bookSaveState(), 3);
    EXPECT_TRUE(books.cbt_Save.enabled());
    EXPECT_TRUE(books.cbt_sanchu.enabled());
    EXPECT_TRUE(input.cbt_View.visible());  // the input screen is not touched

    // The freed number is used again.
    input.cbt_computeClick();
    EXPECT_EQ(window.pileCounter(), 2);
    // The counter went 2, 1, 2, so the third computation is numbered ZH2 again.
    EXPECT_EQ(countLinesStartingWith(detailed(), "1.基桩编号: ZH2"), 1);
}

TEST_F(CalculatorWindowTest, DeleteLastWithOnePileEmptiesBothBooks) {
    input.cbt_computeClick();
    books.cbt_sanchuClick();
    EXPECT_EQ(window.pileCounter(), 0);
    EXPECT_TRUE(detailed().empty());
    EXPECT_TRUE(table().empty());
    EXPECT_EQ(window.bookSaveState(), 0);
    EXPECT_FALSE(books.cbt_Save.enabled());
    EXPECT_FALSE(books.cbt_sanchu.enabled());
    EXPECT_TRUE(input.cbt_View.visible());  // Result still offered, showing empty memos

    input.cbt_computeClick();
    EXPECT_EQ(table().size(), 10u);  // the header is written again
}

TEST_F(CalculatorWindowTest, PageSwitchEnablesSaveByTheShownBooksFlag) {
    input.cbt_computeClick();
    window.cbt_ViewClick();

    // The first save happens on page 1, so only the detailed flag clears: 3 becomes 2, and Save
    // goes off because the shown book is saved.
    ASSERT_TRUE(save());
    EXPECT_EQ(window.bookSaveState(), 2);
    EXPECT_FALSE(books.cbt_Save.enabled());

    books.cbt_PageBookClick();
    EXPECT_EQ(books.cbt_PageBook.text(), "2");
    EXPECT_FALSE(books.meo_jisuanjieguo_Doc.visible());
    EXPECT_TRUE(books.meo_jisuanjieguo_Xls.visible());
    // Page 2 shows the table, whose flag is still set in state 2, so Save comes back on.
    EXPECT_TRUE(books.cbt_Save.enabled());

    ASSERT_TRUE(save());
    EXPECT_EQ(window.bookSaveState(), 0);
    EXPECT_FALSE(books.cbt_Save.enabled());

    books.cbt_PageBookClick();
    EXPECT_EQ(books.cbt_PageBook.text(), "1");
    EXPECT_FALSE(books.cbt_Save.enabled());

    // Delete-last with two piles leaves the saved state alone.
    input.cbt_computeClick();
    input.cbt_computeClick();
    ASSERT_TRUE(save());
    books.cbt_PageBookClick();
    ASSERT_TRUE(save());
    // Both books were just saved, so state is 0. Deleting the second pile keeps it at 0 rather
    // than marking the books unsaved.
    books.cbt_sanchuClick();
    EXPECT_EQ(window.bookSaveState(), 0);
    EXPECT_FALSE(books.cbt_Save.enabled());

    // A new computation sets both flags again.
    input.cbt_computeClick();
    EXPECT_EQ(window.bookSaveState(), 3);
    EXPECT_TRUE(books.cbt_Save.enabled());
}

TEST_F(CalculatorWindowTest, FontSizeAppliesToBothMemos) {
    EXPECT_EQ(books.tcb_meoFontSize.value(), BookScreen::kFontSize);
    EXPECT_EQ(books.meo_jisuanjieguo_Doc.fontSize(), BookScreen::kFontSize);
    EXPECT_EQ(books.meo_jisuanjieguo_Xls.fontSize(), BookScreen::kFontSize);
    books.tcb_meoFontSize.setValue(20);
    EXPECT_EQ(books.meo_jisuanjieguo_Doc.fontSize(), 20);
    EXPECT_EQ(books.meo_jisuanjieguo_Xls.fontSize(), 20);
    books.tcb_meoFontSize.setValue(99);
    EXPECT_EQ(books.meo_jisuanjieguo_Doc.fontSize(), 24);
    window.cbt_ViewClick();
    EXPECT_EQ(books.meo_jisuanjieguo_Doc.fontSize(), 24);
}

TEST_F(CalculatorWindowTest, SaveWritesTheShownBookInTheAnsiCodePageWithCrLf) {
    input.cbt_computeClick();
    // The Documents folder does not exist yet, so saving must create it.
    ASSERT_FALSE(std::filesystem::exists(fake.documents.path));
    ASSERT_TRUE(save());

    ASSERT_EQ(fake.permissions.requests.size(), 1u);
    EXPECT_EQ(fake.permissions.requests[0], std::vector<std::string>{""});
    EXPECT_TRUE(fake.messages.shown.empty());
    const std::string bytes = test::readBytes(documentsFile(kDetailedBookFileName));
    std::string expected;
    // Each line is converted and followed by CRLF, the last included, so the file has no bare LF
    // and no missing final line end.
    for (const auto& line : detailed()) expected += toAnsiCodePage(line) + "\r\n";
    EXPECT_EQ(bytes, expected);
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
    // "嵌岩桩计算书" in CP936 starts with the bytes of "嵌", C7 B6.
    EXPECT_NE(bytes.find("\xC7\xB6"), std::string::npos);
    // Only the shown book is written; the table file appears only after the page switch below.
    EXPECT_FALSE(std::filesystem::exists(documentsFile(kSummaryTableFileName)));
    EXPECT_EQ(window.savedPath(), documentsFile(kDetailedBookFileName));

    books.cbt_PageBookClick();
    ASSERT_TRUE(save());
    EXPECT_EQ(window.savedPath(), documentsFile(kSummaryTableFileName));
    const std::string tableBytes = test::readBytes(documentsFile(kSummaryTableFileName));
    // The table file must end with its last line plus CRLF. For a last line of n converted bytes,
    // its last occurrence must start at size − n − 2.
    EXPECT_EQ(tableBytes.rfind(toAnsiCodePage(table().back()) + "\r\n"),
              tableBytes.size() - toAnsiCodePage(table().back()).size() - 2);
}

TEST_F(CalculatorWindowTest, ExcelWritesTheTableOrTheListShownBesideTheTextFiles) {
    // Excel starts disabled. It is checked before the skip so these enablement checks run on every
    // build.
    EXPECT_FALSE(books.cbt_Excel.enabled());
    input.cbt_computeClick();
    EXPECT_TRUE(books.cbt_Excel.enabled());
    if (!XlsxFile::available()) GTEST_SKIP() << "this build writes no spreadsheets";
    ASSERT_TRUE(dispatchEvent(fake.errors, [this] { window.cbt_ExcelClick(); }));
    EXPECT_EQ(window.savedPath(), documentsFile(kSummaryTableSheetFileName));
    // A workbook is a zip archive; its contents are read back by the sheets tests.
    EXPECT_EQ(test::readBytes(window.savedPath()).substr(0, 2), "PK");
    // Writing the workbook leaves the text books' save flags as they were.
    EXPECT_TRUE(books.cbt_Save.enabled()) << "the text book is still unsaved";

    // The optimisation screen: nothing listed yet, then the raw list after a search.
    window.cbt_YouHuaClick();
    ASSERT_TRUE(dispatchEvent(fake.errors, [this] { window.cbt_YHexcelClick(); }));
    // With nothing listed, no file is written, savedPath() stays empty and only the message is
    // shown.
    EXPECT_TRUE(window.savedPath().empty());
    EXPECT_EQ(fake.messages.shown, std::vector<std::string>{"没有可存盘的结果"});
    window.optimisationScreen().cbt_YHcomputeClick();
    ASSERT_TRUE(dispatchEvent(fake.errors, [this] { window.cbt_YHexcelClick(); }));
    EXPECT_EQ(window.savedPath(), documentsFile(kRawListSheetFileName));

    books.cbt_sanchuClick();
    // Deleting the only pile empties the books and disables Excel again.
    EXPECT_FALSE(books.cbt_Excel.enabled());
}

TEST_F(CalculatorWindowTest, RefusedPermissionWritesNothing) {
    fake.permissions.grant = false;
    input.cbt_computeClick();
    ASSERT_TRUE(save());
    EXPECT_EQ(fake.messages.shown, std::vector<std::string>{"无权存盘"});
    EXPECT_FALSE(std::filesystem::exists(documentsFile(kDetailedBookFileName)));
    // A refused grant leaves both flags set and Save on, so the user can retry.
    EXPECT_EQ(window.bookSaveState(), 3);
    EXPECT_TRUE(books.cbt_Save.enabled());
    EXPECT_TRUE(window.savedPath().empty());
}

TEST_F(CalculatorWindowTest, RationaleIsShownBeforeTheSaveGoesOn) {
    fake.permissions.askFirst = true;
    input.cbt_computeClick();
    ASSERT_TRUE(save());
    EXPECT_EQ(fake.messages.shown, std::vector<std::string>{"需要存贮权限，否则计算结果不能存盘"});
    EXPECT_TRUE(std::filesystem::exists(documentsFile(kDetailedBookFileName)));
    // After the rationale the grant still arrives and the detailed book is written, so state drops
    // from 3 to 2.
    EXPECT_EQ(window.bookSaveState(), 2);
}

TEST_F(CalculatorWindowTest, PermissionResultOtherThanOneGrantIsRefused) {
    input.cbt_computeClick();
    // Two granted names are refused just like an empty result: only one name with one grant lets
    // the save through. Each refusal shows the message and keeps state at 3.
    window.permissionResult({"", "other"}, {PermissionStatus::Granted, PermissionStatus::Granted});
    window.permissionResult({}, {});
    EXPECT_EQ(fake.messages.shown, (std::vector<std::string>{"无权存盘", "无权存盘"}));
    EXPECT_EQ(window.bookSaveState(), 3);
}

// A Documents path under a regular file cannot be created, even by root.
TEST_F(CalculatorWindowTest, SaveThatCannotWriteShowsTheErrorAndChangesNothing) {
    // A regular file stands where a folder would be needed. Any create_directories under it fails.
    const std::filesystem::path blocker = fake.temp.path() / "blocker";
    { std::ofstream(blocker) << "keep me"; }
    fake.documents.path = blocker / "Documents";
    input.cbt_computeClick();

    EXPECT_FALSE(save());
    EXPECT_TRUE(window.savedPath().empty());
    ASSERT_EQ(fake.errors.shown.size(), 1u);
    // The error names the file in the user's language.
    EXPECT_EQ(fake.errors.shown[0].rfind("文件无法写入", 0), 0u) << fake.errors.shown[0];
    EXPECT_NE(fake.errors.shown[0].find(kDetailedBookFileName), std::string::npos);
    EXPECT_EQ(window.bookSaveState(), 3);
    EXPECT_TRUE(books.cbt_Save.enabled());
    EXPECT_EQ(test::readBytes(blocker), "keep me");

    // The window stays usable: with a good folder the same save goes through.
    fake.documents.path = fake.temp.path() / "Documents";
    EXPECT_TRUE(save());
    EXPECT_EQ(window.bookSaveState(), 2);
    EXPECT_EQ(window.savedPath(), documentsFile(kDetailedBookFileName));
}

TEST_F(CalculatorWindowTest, OptimisationModeComputesWithoutBooks) {
    window.setOptimisationMode(true);
    input.cbt_computeClick();
    EXPECT_EQ(input.edt_ra.text(), "8410");
    EXPECT_EQ(window.pileCounter(), 0);
    EXPECT_TRUE(detailed().empty());
    EXPECT_EQ(window.bookSaveState(), 3);
    EXPECT_TRUE(books.cbt_Save.enabled());
    EXPECT_TRUE(books.cbt_sanchu.enabled());
    EXPECT_TRUE(input.cbt_View.visible());

    // Save while optimising writes a list, never a book.
    ASSERT_TRUE(save());
    // A save in this mode must not produce the detailed book file.
    EXPECT_FALSE(std::filesystem::exists(documentsFile(kDetailedBookFileName)));
    window.setOptimisationMode(false);
}

TEST_F(CalculatorWindowTest, F1OpensTheGuideOrSaysWhereItIs) {
    // The URL is what is opened; the plain path is only used in the fallback message below.
    const std::string url = "file:///usr/share/doc/rockpile/%E7%94%A8.html";
    const std::string path = "/usr/share/doc/rockpile/用户手册.html";
    window.userGuideClick(url, path);
    EXPECT_EQ(fake.urls.opened, std::vector<std::string>{url});
    EXPECT_TRUE(fake.messages.shown.empty());

    // No program to show it: the message gives the file, to be opened by hand.
    fake.urls.starts = false;
    // With fake.urls.starts false the open fails, and the message ends with the path so the file
    // can be opened by hand.
    window.userGuideClick(url, path);
    ASSERT_EQ(fake.messages.shown.size(), 1u);
    EXPECT_EQ(fake.messages.shown[0], "无法启动浏览器显示用户手册。请用浏览器打开文件：\n" + path);

    // No guide at all: the error box says so.
    window.userGuideClick("", "");
    // Empty URL and path go to the error box. The message count stays at one from the previous
    // call.
    EXPECT_EQ(fake.errors.shown.size(), 1u);
    EXPECT_EQ(fake.messages.shown.size(), 1u);
}

TEST_F(CalculatorWindowTest, ExitAsksForTheWindowToClose) {
    EXPECT_FALSE(window.closeRequested());
    // Nothing was computed here, so exit closes without a question.
    window.cbt_tuichuClick();
    EXPECT_TRUE(window.closeRequested());
}

}  // namespace
}  // namespace pile
