// What the search benchmarks share: a platform that shows nothing and asks nothing, and a
// window's optimisation screen made ready to search given item rows.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

#include "app/model/optimisation_screen.h"
#include "app/model/platform.h"
#include "optimise/item_ranges.h"

namespace pile::bench {

struct HeadlessServices : DocumentsFolder, Clock, MessageBox, ErrorBox, UrlOpener {
    std::filesystem::path documentsPath() const override { return {}; }
    std::string timeText() const override { return "2026-12-10 12:00:00"; }
    void showMessage(const std::string&) override {}
    void showError(const std::string&) override {}
    void openUrl(const std::string&) override {}
    GrantingPermissionService permissions;
    CancellingDialogs dialogs;
    Platform platform{*this, *this, permissions, *this, *this, *this, dialogs};
};

// Opens the optimisation screen of `window`, sets its threads, types the item rows and, where
// the screen has them, turns both soil terms on.
template <class Window>
OptimisationScreen& prepareSearch(Window& window, const ItemTexts& items, unsigned threads) {
    window.cbt_YouHuaClick();
    OptimisationScreen& screen = window.optimisationScreen();
    screen.setSearchThreads(threads);
    for (int row = 0; row < item_row::kCount; ++row) {
        const ItemCells& cells = items[static_cast<std::size_t>(row)];
        screen.Grid1_Youhuaxuanxiang.editCell(row, 1, cells.min);
        screen.Grid1_Youhuaxuanxiang.editCell(row, 2, cells.max);
        screen.Grid1_Youhuaxuanxiang.editCell(row, 3, cells.step);
    }
    if (screen.setup().soilSwitches) {
        screen.Grid1_Youhuaxuanxiang.editCell(12, 1, "1");
        screen.Grid1_Youhuaxuanxiang.editCell(13, 1, "1");
    }
    return screen;
}

}  // namespace pile::bench
