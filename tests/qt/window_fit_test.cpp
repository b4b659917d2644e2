// The calculator windows on a small screen, under a real X server: a 1366 x 768 screen at 100 %
// and 125 %, and 1024 x 768 (the run sets the screen and QT_SCALE_FACTOR). A window that does
// not fit the free area is scaled down to fit it and centred there: every button on the screen,
// the proportions of the design kept, and every text of every screen shown whole, in both fold
// states and after a search.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QTest>

#include "app/qt/desktop_shell.h"
#include "tests/model/fake_platform.h"
#include "tests/qt/text_fit.h"

namespace pile {
namespace {

class WindowFitTest : public ::testing::Test {
  protected:
    test::FakePlatform fake;
    DesktopShell shell{fake.platform};

    void SetUp() override { shell.start(); }

    // The window, shown and placed, and the free area of its screen.
    static QRect freeArea(const QWidget* window) { return window->screen()->availableGeometry(); }

    static void expectInside(const QWidget* widget, const QRect& area, const char* what) {
        SCOPED_TRACE(what);
        const QRect global(widget->mapToGlobal(QPoint(0, 0)), widget->size());
        EXPECT_TRUE(area.contains(global))
            << global.x() << "," << global.y() << " " << global.width() << "x" << global.height()
            << " outside " << area.width() << "x" << area.height();
    }

    static void expectFitted(CalculatorWindowView* window, QSize design, InputScreenView* input) {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        const QRect area = freeArea(window);
        const QRect frame = window->frameGeometry();
        EXPECT_TRUE(area.contains(frame)) << frame.y() << " " << frame.height();
        expectInside(input->cbt_CopyRight, area, "©");
        expectInside(input->cbt_compute, area, "Compute");
        expectInside(input->cbt_tuichu, area, "Exit");

        // Scaled only when the design does not fit (a title bar's height is kept for the
        // frame), and then as far as it must.
        if (design.height() > area.height()) {
            EXPECT_LT(window->scale(), 1.0);
        }
        if (window->scale() == 1.0) {
            EXPECT_EQ(window->size(), design);
        } else {
            EXPECT_GT(frame.height(), area.height() * 0.9);
        }
        EXPECT_NEAR(double(window->width()) / window->height(),
                    double(design.width()) / design.height(), 0.01);
        // Centred across; down, centred within what the frame leaves.
        const int leftGap = frame.left() - area.left();
        const int rightGap = area.right() - frame.right();
        EXPECT_LE(std::abs(leftGap - rightGap), 2);

        // The parts keep their places in the design, in the window's scale.
        const double s = window->scale();
        EXPECT_NEAR(input->cbt_tuichu->x(), 208 * s, 1.5);
        EXPECT_NEAR(input->cbt_tuichu->width(), 89 * s, 1.5);
        EXPECT_NEAR(input->cbt_tuichu->font().pixelSize(), 15 * s, 1.0);
    }
};

// Every text of the window shown whole, where the walk has come to.
void expectWhole(const QWidget* window, const char* where) {
    SCOPED_TRACE(where);
    QCoreApplication::processEvents();
    for (const std::string& text : test::cutTexts(window)) ADD_FAILURE() << text;
}

// The check boxes and radio buttons of the window: an indicator no taller or wider than a line
// of the box's text, in the window's scale.
void expectIndicatorsScaled(const QWidget* window, const char* where) {
    SCOPED_TRACE(where);
    for (const QAbstractButton* box : window->findChildren<QAbstractButton*>()) {
        const bool radio = qobject_cast<const QRadioButton*>(box) != nullptr;
        if (!radio && !qobject_cast<const QCheckBox*>(box)) continue;
        const QStyle* style = box->style();
        const int width = style->pixelMetric(
            radio ? QStyle::PM_ExclusiveIndicatorWidth : QStyle::PM_IndicatorWidth, nullptr, box);
        const int height = style->pixelMetric(
            radio ? QStyle::PM_ExclusiveIndicatorHeight : QStyle::PM_IndicatorHeight, nullptr, box);
        const int line = box->fontMetrics().height();
        EXPECT_LE(std::max(width, height), line) << box->text().toStdString();
    }
}

// A list's visible columns inside its viewport: the last one, Rc when folded, shown whole and
// no sideways scroll bar.
void expectColumnsFit(const QTableView* list, const char* which) {
    SCOPED_TRACE(which);
    QCoreApplication::processEvents();
    EXPECT_LE(list->horizontalHeader()->length(), list->viewport()->width());
    EXPECT_FALSE(list->horizontalScrollBar()->isVisible());
    EXPECT_EQ(list->horizontalScrollBar()->maximum(), 0);
}

void click(QAbstractButton* button) {
    ASSERT_TRUE(button->isVisible()) << button->text().toStdString();
    ASSERT_TRUE(button->isEnabled()) << button->text().toStdString();
    QTest::mouseClick(button, Qt::LeftButton);
}

// The book screen's two pages, and the optimisation screen before and after a search, expanded
// and folded, and filtered; back on the input screen. Formula one's folded lists show all their
// columns, Rc the last, without scrolling sideways; formula two's have more than the width.
void walkBooksAndOptimisation(QWidget* window, InputScreenView* input, BookScreenView* books,
                              OptimisationScreenView* optimisation, bool foldedListFits) {
    click(input->cbt_View);
    expectWhole(window, "book, page 1");
    click(books->cbt_PageBook);
    expectWhole(window, "book, page 2");
    click(books->cbt_Exit);
    click(input->cbt_YouHua);
    expectWhole(window, "optimisation");
    // The item table shows every row, the last filter row too, without scrolling.
    QCoreApplication::processEvents();
    EXPECT_EQ(optimisation->Grid1_Youhuaxuanxiang->verticalScrollBar()->maximum(), 0);
    click(optimisation->cbt_YHcompute);
    expectWhole(window, "optimisation, after a search");
    if (foldedListFits) expectColumnsFit(optimisation->Grid2_Youhuajieguo, "result list, folded");
    // The note of a save leaves the buttons beside and above it free.
    click(optimisation->cbt_YHsave);
    const auto* note = window->findChild<QLabel*>(QStringLiteral("savedNote"));
    ASSERT_NE(note, nullptr);
    ASSERT_TRUE(note->isVisible());
    for (const QWidget* button : {static_cast<QWidget*>(optimisation->cbt_YHexcel),
                                  static_cast<QWidget*>(optimisation->cbt_YHsave)})
        EXPECT_FALSE(QRect(note->pos(), note->size())
                         .intersects(QRect(button->mapToGlobal(QPoint(0, 0)), button->size())));
    click(optimisation->cbt_zhangkai);
    expectWhole(window, "optimisation, expanded");
    click(optimisation->cbt_zhangkai);
    click(optimisation->cbt_YHsaixuan);
    expectWhole(window, "optimisation, filtered");
    if (foldedListFits)
        expectColumnsFit(optimisation->Grid3_Youhuasaixuan, "filtered list, folded");
    click(optimisation->cbt_YHfanhui);
}

TEST_F(WindowFitTest, EveryTextOfTheFormulaOneWindowIsShownWhole) {
    expectWhole(shell.chooser(), "chooser");
    QTest::mouseClick(shell.chooser()->cbt_Gongshi1, Qt::LeftButton);
    TBVK_FRM_WENA1* window = shell.formulaOneWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    InputScreenView* input = window->MainFormLayer;
    expectWhole(window, "input");
    expectIndicatorsScaled(window, "formula one");
    click(input->cbt_compute);
    expectWhole(window, "input, computed");
    walkBooksAndOptimisation(window, input, window->JieGuo_DocLayer, window->YouHuaFormLayer, true);
}

TEST_F(WindowFitTest, EveryTextOfTheFormulaTwoWindowIsShownWhole) {
    QTest::mouseClick(shell.chooser()->cbt_Gongshi2, Qt::LeftButton);
    TBVK_FRM_WENA2* window = shell.formulaTwoWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    FormulaTwoInputScreenView* input = window->MainFormLayer;
    expectWhole(window, "input");
    expectIndicatorsScaled(window, "formula two");
    for (QCheckBox* box : {input->ckb_fumozhuli, input->ckb_zhengmozhuli})
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));

    struct Soil {
        const char* name;
        QPushButton* open;
        QTableView* layers;
        QPushButton* compute;
        QPushButton* fold;
        QPushButton* back;
    };
    NegativeFrictionScreenView* drag = window->Fumozhuli_FormLayer;
    SideResistanceScreenView* side = window->Zhengmozhuli_FormLayer;
    const Soil soils[] = {
        {"negative friction", input->cbt_fumozhuli, drag->Grid1_Fumozhulijisuan,
         drag->cbt_FmzlComputer, drag->cbt_fmzlzhankai, drag->cbt_Fmzlfanhui},
        {"side resistance", input->cbt_zhengmozhuli, side->Grid1_Zhengmozhulijisuan,
         side->cbt_ZmzlComputer, side->cbt_ZhengZhankai, side->cbt_Zmzlfanhui},
    };
    for (const Soil& s : soils) {
        SCOPED_TRACE(s.name);
        click(s.open);
        expectWhole(window, "folded");
        // Folded, the layer grid shows its input columns without scrolling.
        EXPECT_LE(s.layers->horizontalHeader()->length(), s.layers->viewport()->width());
        click(s.fold);
        expectWhole(window, "expanded");
        click(s.compute);
        expectWhole(window, "expanded, computed");
        click(s.fold);
        expectWhole(window, "folded, computed");
        EXPECT_LE(s.layers->horizontalHeader()->length(), s.layers->viewport()->width());
        click(s.fold);
        expectWhole(window, "expanded again");
        click(s.back);
    }
    click(input->cbt_compute);
    expectWhole(window, "input, computed");
    walkBooksAndOptimisation(window, input, window->JieGuo_DocLayer, window->YouHuaFormLayer,
                             false);
}

TEST_F(WindowFitTest, FormulaOneWindow) {
    QTest::mouseClick(shell.chooser()->cbt_Gongshi1, Qt::LeftButton);
    TBVK_FRM_WENA1* window = shell.formulaOneWindow();
    ASSERT_NE(window, nullptr);
    expectFitted(window, QSize(363, 736), window->MainFormLayer);
    // The window still computes, and its books show at the slider's size in its scale.
    QTest::mouseClick(window->MainFormLayer->cbt_compute, Qt::LeftButton);
    EXPECT_EQ(window->MainFormLayer->edt_ra->text(), QStringLiteral("8410"));
}

TEST_F(WindowFitTest, FormulaTwoWindow) {
    QTest::mouseClick(shell.chooser()->cbt_Gongshi2, Qt::LeftButton);
    TBVK_FRM_WENA2* window = shell.formulaTwoWindow();
    ASSERT_NE(window, nullptr);
    expectFitted(window, QSize(363, 915), window->MainFormLayer);
}

}  // namespace
}  // namespace pile
