// The one question before a window's unsaved work is let go: a project whose file differs from
// what is typed, a book with piles computed since its last save, or both. Each answer (保存,
// 不保存, 取消) for each, by 退出, the window's close, opening a project over the window and
// the chooser's 退  出.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/model/application.h"
#include "app/model/project_file.h"
#include "books/text_file.h"
#include "tests/model/fake_platform.h"

namespace pile {
namespace {

using test::readBytes;

constexpr const char* kBookQuestion = "计算书中有未保存的计算结果，是否先保存计算书？";
constexpr const char* kProjectQuestion = "项目文件“桩.rpile.json”已修改，是否先保存项目？";
constexpr const char* kBothQuestion =
    "项目文件“桩.rpile.json”已修改，计算书中也有未保存的计算结果，是否先保存项目和计算书？";

class CloseQuestionTest : public ::testing::Test {
  protected:
    test::FakePlatform fake;
    Application app{fake.platform};
    CalculatorWindow* window = nullptr;
    std::filesystem::path project;

    void SetUp() override {
        window = app.openCalculator(CalculatorKind::FormulaOne);
        std::filesystem::create_directories(fake.documents.path);
        project = fake.documents.path / pathFromUtf8("桩.rpile.json");
        fake.dialogs.savePath = project;
        window->saveProjectClick();  // the window now holds the project of 桩.rpile.json
        ASSERT_EQ(window->projectPath(), project);
        fake.dialogs.suggested.clear();
    }
    // What would be lost: a typed change of the project, piles in the book, or both.
    void changeProject() { window->inputScreen().cbe_dd.setText("1500"); }
    void computePile() { window->inputScreen().cbt_computeClick(); }
    bool booksSaved() const {
        return std::filesystem::exists(fake.documents.path / pathFromUtf8(kDetailedBookFileName)) &&
               std::filesystem::exists(fake.documents.path / pathFromUtf8(kSummaryTableFileName));
    }
    bool projectSavedWith(const std::string& d) const {
        return readBytes(project).find("\"d\": \"" + d + "\"") != std::string::npos;
    }
    // Exit with one answer; whether the window is to close.
    bool exitAnswering(SaveAnswer answer) {
        fake.dialogs.answers = {answer};
        window->cbt_tuichuClick();
        return window->closeRequested();
    }
};

TEST_F(CloseQuestionTest, TheQuestionNamesWhatWouldBeLost) {
    EXPECT_EQ(window->closeQuestion(), "");
    computePile();
    EXPECT_EQ(window->closeQuestion(), kBookQuestion);
    changeProject();  // the pile stays in the book, and the project now differs from its file
    EXPECT_EQ(window->closeQuestion(), kBothQuestion);
    window->bookScreen().cbt_sanchuClick();  // the only pile deleted
    EXPECT_EQ(window->closeQuestion(), kProjectQuestion);
    window->inputScreen().cbe_dd.setText("1000");  // back as in the file
    EXPECT_EQ(window->closeQuestion(), "");
}

TEST_F(CloseQuestionTest, AChangedProjectIsAskedAboutOnce) {
    changeProject();
    // 取消: nothing changes.
    EXPECT_FALSE(exitAnswering(SaveAnswer::Cancel));
    EXPECT_EQ(fake.dialogs.asked, std::vector<std::string>{kProjectQuestion});
    EXPECT_TRUE(window->projectModified());
    EXPECT_FALSE(projectSavedWith("1500"));
    // 不保存: it closes, the file as it was.
    EXPECT_TRUE(exitAnswering(SaveAnswer::Discard));
    EXPECT_TRUE(projectSavedWith("1000"));
    EXPECT_EQ(fake.dialogs.asked.size(), 2u);
}

TEST_F(CloseQuestionTest, SaveWritesTheProjectToItsFileThenCloses) {
    changeProject();
    EXPECT_TRUE(exitAnswering(SaveAnswer::Save));
    EXPECT_TRUE(projectSavedWith("1500"));
    EXPECT_FALSE(window->projectModified());
    EXPECT_TRUE(fake.dialogs.suggested.empty());  // its own file, no name asked
    EXPECT_FALSE(booksSaved());                   // nothing in the book to save
}

TEST_F(CloseQuestionTest, OneQuestionForBothWhoseSaveWritesBoth) {
    computePile();
    changeProject();
    EXPECT_FALSE(exitAnswering(SaveAnswer::Cancel));
    EXPECT_FALSE(booksSaved());
    EXPECT_FALSE(projectSavedWith("1500"));

    EXPECT_TRUE(exitAnswering(SaveAnswer::Save));
    EXPECT_EQ(fake.dialogs.asked, (std::vector<std::string>{kBothQuestion, kBothQuestion}));
    EXPECT_TRUE(projectSavedWith("1500"));
    EXPECT_TRUE(booksSaved());
    EXPECT_FALSE(window->holdsUnsavedPiles());
}

TEST_F(CloseQuestionTest, DiscardLetsBothGo) {
    computePile();
    changeProject();
    EXPECT_TRUE(exitAnswering(SaveAnswer::Discard));
    EXPECT_EQ(fake.dialogs.asked, std::vector<std::string>{kBothQuestion});
    EXPECT_FALSE(booksSaved());
    EXPECT_TRUE(projectSavedWith("1000"));
}

TEST_F(CloseQuestionTest, AProjectThatCannotBeWrittenKeepsTheWindowAndTheBook) {
    computePile();
    changeProject();
    std::filesystem::remove(project);
    std::filesystem::create_directory(project);  // a folder where the file was
    fake.dialogs.answers = {SaveAnswer::Save};
    EXPECT_FALSE(dispatchEvent(fake.errors, [this] { window->cbt_tuichuClick(); }));
    EXPECT_FALSE(window->closeRequested());
    EXPECT_TRUE(window->projectModified());
    EXPECT_FALSE(booksSaved());  // the project goes first; the book waits for the next try
    EXPECT_TRUE(window->holdsUnsavedPiles());
}

TEST_F(CloseQuestionTest, TheWindowsCloseQueryAsksTheSame) {
    changeProject();
    bool canClose = true;
    fake.dialogs.answers = {SaveAnswer::Cancel};
    window->FormCloseQuery(canClose);
    EXPECT_FALSE(canClose);
    fake.dialogs.answers = {SaveAnswer::Discard};
    window->FormCloseQuery(canClose);
    EXPECT_TRUE(canClose);
    EXPECT_EQ(fake.dialogs.asked, (std::vector<std::string>{kProjectQuestion, kProjectQuestion}));
}

TEST_F(CloseQuestionTest, OpeningAProjectOverAChangedWindowAsks) {
    const auto other = fake.documents.path / "other.rpile.json";
    std::ofstream(other, std::ios::binary)
        << "{\"format\": \"rockpile-project\", \"version\": 1, \"formula\": 1,"
           " \"pile\": {\"d\": \"2000\"}}";
    changeProject();
    fake.dialogs.answers = {SaveAnswer::Cancel};
    EXPECT_EQ(app.openProject(other), nullptr);
    EXPECT_EQ(app.BVK_FRM_WENA1(), window);
    EXPECT_EQ(window->inputScreen().cbe_dd.text(), "1500");

    fake.dialogs.answers = {SaveAnswer::Save};
    CalculatorWindow* opened = app.openProject(other);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->inputScreen().cbe_dd.text(), "2000");
    EXPECT_TRUE(projectSavedWith("1500"));
    EXPECT_EQ(fake.dialogs.asked, (std::vector<std::string>{kProjectQuestion, kProjectQuestion}));
}

TEST_F(CloseQuestionTest, TheChoosersExitAsksAboutAChangedProject) {
    changeProject();
    fake.dialogs.answers = {SaveAnswer::Cancel};
    app.BVK_FRM_WENA0()->cbt_guanbiClick();
    EXPECT_FALSE(app.BVK_FRM_WENA0()->closeRequested());
    EXPECT_FALSE(window->closeRequested());

    fake.dialogs.answers = {SaveAnswer::Save};
    app.BVK_FRM_WENA0()->cbt_guanbiClick();
    EXPECT_TRUE(app.BVK_FRM_WENA0()->closeRequested());
    EXPECT_TRUE(window->closeRequested());
    EXPECT_TRUE(projectSavedWith("1500"));
}

TEST_F(CloseQuestionTest, TheTitleStartsWithTheMarkOfAChange) {
    EXPECT_EQ(window->windowTitle(), "桩.rpile.json - 嵌岩桩承载力计算 (DBJ50-200-2014)");
    changeProject();
    // First, where a title bar that cuts a long title short still shows it.
    EXPECT_EQ(window->windowTitle(), "*桩.rpile.json - 嵌岩桩承载力计算 (DBJ50-200-2014)");
}

}  // namespace
}  // namespace pile
