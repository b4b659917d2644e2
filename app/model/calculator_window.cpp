// A calculator window: screen switching, saving and closing.
#include "app/model/calculator_window.h"

#include <algorithm>

#include "app/model/project_file.h"
#include "books/text_file.h"

namespace pile {

CalculatorWindow::CalculatorWindow(Platform& platform, const SummaryTableLayout& tableLayout,
                                   const OptimisationSetup& optimisation)
    : m_platform(platform), m_bookScreen(tableLayout), m_optimisation(*this, optimisation) {
    // Only the book and optimisation layers are hidden here. MainFormLayer keeps its own
    // visibility.
    JieGuo_DocLayer.setVisible(false);
    YouHuaFormLayer.setVisible(false);
}

void CalculatorWindow::cbt_ViewClick() {
    MainFormLayer.setVisible(false);
    JieGuo_DocLayer.setVisible(true);
}

void CalculatorWindow::cbt_ExitClick() {
    MainFormLayer.setVisible(true);
    JieGuo_DocLayer.setVisible(false);
}

void CalculatorWindow::cbt_YouHuaClick() {
    MainFormLayer.setVisible(false);
    YouHuaFormLayer.setVisible(true);
    // m_optimisationMode decides where pileComputed sends a result and what permissionResult
    // saves.
    m_optimisationMode = true;
}

void CalculatorWindow::cbt_YHfanhuiClick() {
    MainFormLayer.setVisible(true);
    YouHuaFormLayer.setVisible(false);
    m_optimisationMode = false;
    // After optimising, the input screen shows the computed state when any pile was computed by
    // hand, and the not-computed state otherwise.
    if (pileCounter() != 0)
        inputScreen().enterComputedState();
    else
        inputScreen().enterNotComputedState();
}

void CalculatorWindow::cbt_tuichuClick() {
    if (mayLetGo()) m_closeRequested = true;
}

void CalculatorWindow::FormCloseQuery(bool& canClose) {
    // When the user has already been asked (by the exit button, mayEnd or openProject through
    // requestClose), the window closes without a second question. Setting the flag keeps later
    // queries from asking again.
    canClose = m_closeRequested || mayLetGo();
    if (canClose) m_closeRequested = true;
}

namespace {

std::string utf8Name(const std::filesystem::path& path) {
    const std::u8string name = path.filename().u8string();
    return {name.begin(), name.end()};
}

}  // namespace

std::string CalculatorWindow::closeQuestion() const {
    const bool project = projectModified();
    const bool book = holdsUnsavedPiles();
    // There are four cases. Nothing unsaved gives an empty string, which mayLetGo takes as "let
    // go". Only the book gives kSaveBookQuestion. Only the project gives the project question, and
    // both give the combined one.
    if (!project) return book ? kSaveBookQuestion : "";
    const std::string changed = "项目文件“" + utf8Name(m_projectPath) + "”已修改，";
    if (!book) return changed + "是否先保存项目？";
    return changed + "计算书中也有未保存的计算结果，是否先保存项目和计算书？";
}

bool CalculatorWindow::mayLetGo() {
    const std::string question = closeQuestion();
    if (question.empty()) return true;
    switch (m_platform.dialogs.askSave(question)) {
        case SaveAnswer::Discard:
            return true;
        case SaveAnswer::Save:
            // The project first: a cancelled file name keeps the window before any book is
            // written.
            if (projectModified()) {
                saveProjectClick();
                // An empty path means the user cancelled Save As. The window is kept and no book
                // is written.
                if (m_projectPath.empty() || projectModified()) return false;
            }
            if (holdsUnsavedPiles()) saveBothBooks();
            // permissionResult clears m_unsavedPiles only after a grant, so a refused permission
            // leaves the piles unsaved and the answer false.
            return !holdsUnsavedPiles();  // false when the permission was refused
        case SaveAnswer::Cancel:
            break;
    }
    return false;
}

void CalculatorWindow::saveBothBooks() {
    // Both pages, whatever page is shown; a save that throws leaves the flag down too.
    struct Pending {
        bool& asked;
        ~Pending() { asked = false; }
    } pending{m_booksAsked};
    m_booksAsked = true;
    // m_sheetAsked is cleared because permissionResult checks it before m_booksAsked. Left set, it
    // would write a spreadsheet instead of the books.
    m_sheetAsked = false;
    requestSave();
}

// ---- Project files ------------------------------------------------------------------------------

void CalculatorWindow::saveProjectClick() {
    if (m_projectPath.empty()) {
        saveProjectAsClick();
        return;
    }
    const std::string text = projectText(typedStateOf(*this));
    writeProjectFile(m_projectPath, text);
    // m_projectText is updated only after the write. A write that throws leaves the project
    // reading as modified.
    m_projectText = text;
}

void CalculatorWindow::saveProjectAsClick() {
    // A project without a path gets a name in the Documents folder. Otherwise the current file is
    // proposed.
    const std::filesystem::path proposed =
        m_projectPath.empty()
            ? fixedNameSavePath(m_platform.documents.documentsPath(), kProjectDefaultName)
            : m_projectPath;
    const std::filesystem::path chosen = m_platform.dialogs.askSavePath(proposed);
    // An empty choice means the dialog was cancelled, and nothing is written.
    if (chosen.empty()) return;
    // The name passes through withProjectSuffix before it is written and becomes the project's
    // path.
    const std::filesystem::path path = withProjectSuffix(chosen);
    const std::string text = projectText(typedStateOf(*this));
    writeProjectFile(path, text);
    setProject(path, text);
}

void CalculatorWindow::openProjectClick() {
    const std::filesystem::path folder =
        m_projectPath.empty() ? m_platform.documents.documentsPath() : m_projectPath.parent_path();
    std::filesystem::path chosen = m_platform.dialogs.askOpenPath(folder);
    // The path is only stored. The application takes it through takeProjectToOpen after the event,
    // because opening may replace this window.
    if (!chosen.empty()) m_projectToOpen = std::move(chosen);
}

void CalculatorWindow::setProject(const std::filesystem::path& path, std::string text) {
    m_projectPath = path;
    m_projectText = std::move(text);
}

bool CalculatorWindow::projectModified() const {
    // A window without a project file never reads as modified, however much has been typed.
    return !m_projectPath.empty() && projectText(typedStateOf(*this)) != m_projectText;
}

std::string CalculatorWindow::windowTitle() const {
    if (m_projectPath.empty()) return kCaption;
    // For example, a modified project "桩.rpile.json" gives "*桩.rpile.json - 嵌岩桩承载力计算
    // (DBJ50-200-2014)".
    return (projectModified() ? "*" : "") + utf8Name(m_projectPath) + " - " + kCaption;
}

void CalculatorWindow::cbt_CopyRightClick() {
    // The handler is set by the application when it creates the window. Without one the button
    // does nothing.
    if (m_showAbout) m_showAbout();
}

void CalculatorWindow::userGuideClick(const std::string& guideUrl, const std::string& guidePath) {
    // An empty address means the view found no guide, so the error box is shown and no URL is
    // tried.
    if (guideUrl.empty()) {
        m_platform.errors.showError("找不到用户手册 (用户手册.html)，请重新安装本程序。");
        return;
    }
    if (!m_platform.urls.tryOpenUrl(guideUrl)) {
        m_platform.messages.showMessage("无法启动浏览器显示用户手册。请用浏览器打开文件：\n" +
                                        guidePath);
    }
}

void CalculatorWindow::cbt_ExcelClick() {
    // This flag, and its clearing in cbt_SaveClick, chooses the branch in permissionResult.
    m_sheetAsked = true;
    requestSave();
}

void CalculatorWindow::cbt_SaveClick() {
    m_sheetAsked = false;
    requestSave();
}

void CalculatorWindow::requestSave() {
    // Cleared first, so a refused permission or a save that writes nothing leaves savedPath()
    // empty.
    m_savedPath.clear();
    // On a desktop the result handler runs before request() returns, so the window is alive.
    m_platform.permissions.request(
        {FPermissionWriteExternalStorage},
        [this](const std::vector<std::string>& permissions,
               const PermissionService::Proceed& proceed) {
            permissionRationale(permissions, proceed);
        },
        [this](const std::vector<std::string>& permissions,
               const std::vector<PermissionStatus>& statuses) {
            permissionResult(permissions, statuses);
        });
}

void CalculatorWindow::permissionRationale(const std::vector<std::string>& permissions,
                                           const PermissionService::Proceed& proceed) {
    // The explanation is shown only when the storage permission is among those asked. The request
    // proceeds either way whenever a proceed callback is given.
    const bool asksStorage = std::find(permissions.begin(), permissions.end(),
                                       FPermissionWriteExternalStorage) != permissions.end();
    if (asksStorage) m_platform.messages.showMessage("需要存贮权限，否则计算结果不能存盘");
    if (proceed) proceed();
}

void CalculatorWindow::permissionResult(const std::vector<std::string>& /*permissions*/,
                                        const std::vector<PermissionStatus>& statuses) {
    // Exactly one status, and it must be Granted. Any other count or status refuses the save.
    if (statuses.size() != 1 || statuses.front() != PermissionStatus::Granted) {
        m_platform.messages.showMessage("无权存盘");
        return;
    }
    const std::filesystem::path folder = m_platform.documents.documentsPath();
    // The branches are checked in this order: spreadsheet, both pages of the book, optimisation
    // list, then the shown book.
    if (m_sheetAsked) {
        m_savedPath = m_optimisationMode ? m_optimisation.saveShownListSheetIn(folder)
                                         : m_bookScreen.saveTableSheet(folder);
        if (m_savedPath.empty()) m_platform.messages.showMessage("没有可存盘的结果");
    } else if (m_booksAsked) {
        m_savedPath = m_bookScreen.saveBothBooks(folder);
        m_unsavedPiles = false;
    } else if (m_optimisationMode) {
        m_savedPath = m_optimisation.saveShownList(folder, m_platform.clock.timeText());
    } else {
        m_savedPath = m_bookScreen.saveShownBook(folder);
        // Unsaved piles are cleared only when the book screen's save state reads 0 after this
        // write.
        if (m_bookScreen.bookSaveState() == 0) m_unsavedPiles = false;
    }
}

void CalculatorWindow::pileComputed(const PileInput& input, const PileResult& result,
                                    const std::string& rockClassName) {
    // While optimising, results go to the optimisation screen only. The books and the unsaved flag
    // stay as they were, but the book screen is marked computed in both cases.
    if (m_optimisationMode) {
        m_optimisation.pileComputed(input, result);
    } else {
        recordBooks(input, result, rockClassName);
        m_unsavedPiles = true;
    }
    m_bookScreen.markComputed();
}

void CalculatorWindow::computationRejected(const Rejection&) {
    m_optimisation.computationRejected();
}

SearchCloneMaker CalculatorWindow::searchCloneMaker() {
    // The clone maker is built from the window's typed state as it stands at this call.
    return windowCloneMaker(typedStateOf(*this));
}

}  // namespace pile
