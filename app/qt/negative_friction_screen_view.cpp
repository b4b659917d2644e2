// The widgets of the negative-skin-friction screen.
#include "app/qt/negative_friction_screen_view.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/qt/screen_widgets.h"
#include "app/qt/soil_drawing_dialog.h"
#include "app/qt/soil_screen_view.h"
#include "books/formula_two_book.h"
#include "core/pile_input.h"
#include "soil/drag_load.h"

namespace pile {

// The shared soil-screen frame is built first, then this screen's own input rows, the drawing
// button and its shortcut, and finally the event wiring.
NegativeFrictionScreenView::NegativeFrictionScreenView(FormulaTwoWindow& window, Dispatch dispatch,
                                                       QWidget* parent)
    : QWidget(parent),
      m_window(window),
      m_model(window.dragScreen()),
      m_dispatch(std::move(dispatch)) {
    setGeometry(0, 0, detail::kWindowWidth, detail::kFormulaTwoHeight);
    // Five rows of table 5.4.3 without scrolling; its note has six lines.
    const detail::SoilScreenFrame f = detail::buildSoilScreenFrame(
        this, m_model.Grid1_Fumozhulijisuan, m_model.Grid2_Fumozhulixishubiao, m_dispatch,
        {.inputRows = 4, .tableHeight = 5 * 22 + 2, .noteHeight = 100});
    // Every widget the frame returns is stored under this screen's own name so connectEvents and
    // bindTo can reach it; the reference table is sized to 5 * 22 + 2 = 112 pixels.
    lb_Fmzlbiaoti = f.title;
    gpb_Fmzlshuru = f.inputs;
    Grid1_Fumozhulijisuan = f.layers;
    lb_FQgn = f.result;
    lb_FMZxinxi = f.message;
    cbt_fmzlzhankai = f.expand;
    gpb_Fmzlcankao = f.reference;
    lb_fmzlxsbiao = f.caption;
    Grid2_Fumozhulixishubiao = f.table;
    lb_fmzlxssm = f.note;
    cbt_Fmzlfanhui = f.back;
    cbt_FmzlComputer = f.compute;

    using detail::soilInputField;
    using detail::soilInputLabel;
    // Row 0 needs an editable combo, which soilInputField does not make, so soilInputFieldRect(0)
    // gives it the same rectangle the other rows' fields get.
    lb_Junbuhezai = soilInputLabel(gpb_Fmzlshuru, 0);
    const QRect load = detail::soilInputFieldRect(0);
    cbe_Junbuhezai =
        detail::editableCombo(gpb_Fmzlshuru, load.x(), load.y(), load.width(), load.height());
    lb_Dimianbiaogao = soilInputLabel(gpb_Fmzlshuru, 1);
    edt_Dimianbiaogao = soilInputField<QLineEdit>(gpb_Fmzlshuru, 1);
    lb_Zhuangdingbiaogao = soilInputLabel(gpb_Fmzlshuru, 2);
    edt_Zhuangdingbiaogao = soilInputField<QLineEdit>(gpb_Fmzlshuru, 2);
    // A soil text holds no more than any real input needs; Compute refuses a longer text too.
    for (QLineEdit* edit : {cbe_Junbuhezai->lineEdit(), edt_Dimianbiaogao, edt_Zhuangdingbiaogao})
        detail::holdTypedText(edit, kMaxCellChars);
    // Row 3 takes a plain combo from the shared field helper.
    lb_Tuchengshu = soilInputLabel(gpb_Fmzlshuru, 3);
    cbb_Tuchengshu = soilInputField<QComboBox>(gpb_Fmzlshuru, 3);
    // Raising the limit from Qt's default of 10 lets up to 20 entries show before the list
    // scrolls.
    cbb_Tuchengshu->setMaxVisibleItems(20);

    Grid1_Fumozhulijisuan->setBarColumn(drag_col::kShareBar);

    // In the free corner left of Back, as tall as it.
    cbt_Fmzljiantu = new QPushButton(QStringLiteral("简图"), this);
    // x 4, with Back's own y and height, keeps the 46-wide button level with Back.
    cbt_Fmzljiantu->setGeometry(4, cbt_Fmzlfanhui->y(), 46, cbt_Fmzlfanhui->height());
    makeRounded(cbt_Fmzljiantu, 10, uiFont(11, true));
    cbt_Fmzljiantu->setToolTip(QStringLiteral("桩身与土层及负摩阻力分布简图 (Ctrl+G)"));
    showDrawing = new QAction(QStringLiteral("桩身与土层简图…"), this);
    showDrawing->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    // With this context, Ctrl+G fires only while focus is inside this view or one of its children.
    showDrawing->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(showDrawing);
    // Right-clicking the view lists its actions, so the drawing command also shows in the context
    // menu.
    setContextMenuPolicy(Qt::ActionsContextMenu);
    connectEvents();
}

// The dialog is created once, as a child of this view, and is reused after that; each call
// recomputes the figure from the current texts and brings the dialog to the front.
SoilDrawingDialog* NegativeFrictionScreenView::openDrawing() {
    if (!m_drawing) m_drawing = new SoilDrawingDialog(m_dispatch, this);
    // The layers as typed now, computed as the screen's Compute does; the socket as the input
    // screen has it, drawn to the layers' scale when its depth can be read (a "1.0d" is read
    // against the pile's size), else named only.
    const DragLoadResult result = ComputeDragLoad(m_model.input());
    BookSoilFigure figure;
    // When there is an input error, the figure stays default-constructed and only the message
    // explains why.
    if (result.inputError.empty()) {
        InputTexts texts;
        m_window.inputScreen().readTexts(texts);
        const auto read = ReadPileInput(texts);
        // get_if gives null when the input screen's texts do not read as a pile, and the figure
        // then gets depth 0 with the raw text.
        const PileInput* pile = std::get_if<PileInput>(&read);
        const std::string& depth = m_window.inputScreen().cbe_hr.text();
        figure =
            pile ? soilFigure(result, pile->hr / 1000, depth + (pile->depthIsMultiple ? "" : " mm"))
                 : soilFigure(result, 0, depth);
    }
    // The figure and message are both set on every call, so an empty figure or empty message
    // replaces whatever the last opening showed.
    m_drawing->setFigure(figure);
    m_drawing->setMessage(QString::fromStdString(result.inputError));
    m_drawing->show();
    m_drawing->raise();
    m_drawing->activateWindow();
    return m_drawing;
}

// Edits and clicks are dispatched to the model or window, as on the other screens, but both
// drawing triggers call openDrawing directly.
void NegativeFrictionScreenView::connectEvents() {
    NegativeFrictionScreen& m = m_model;
    const Dispatch& d = m_dispatch;
    connect(cbe_Junbuhezai, &QComboBox::editTextChanged, this, [&m, d](const QString& text) {
        d([&m, t = fromQString(text)] { m.cbe_Junbuhezai.setText(t); });
    });
    connect(edt_Dimianbiaogao, &QLineEdit::textEdited, this, [&m, d](const QString& text) {
        d([&m, t = fromQString(text)] { m.edt_Dimianbiaogao.setText(t); });
    });
    connect(edt_Zhuangdingbiaogao, &QLineEdit::textEdited, this, [&m, d](const QString& text) {
        d([&m, t = fromQString(text)] { m.edt_Zhuangdingbiaogao.setText(t); });
    });
    connect(cbb_Tuchengshu, &QComboBox::activated, this,
            [&m, d](int i) { d([&m, i] { m.cbb_Tuchengshu.setIndex(i); }); });
    connect(cbt_fmzlzhankai, &QPushButton::clicked, this,
            [&m, d] { d([&m] { m.cbt_fmzlzhankaiClick(); }); });
    connect(cbt_FmzlComputer, &QPushButton::clicked, this,
            [&m, d] { d([&m] { m.cbt_FmzlComputerClick(); }); });
    connect(cbt_Fmzlfanhui, &QPushButton::clicked, this,
            [this, d] { d([this] { m_window.cbt_FmzlfanhuiClick(); }); });
    connect(cbt_Fmzljiantu, &QPushButton::clicked, this, [this] { openDrawing(); });
    connect(showDrawing, &QAction::triggered, this, [this] { openDrawing(); });
}

// Every frame and input widget is bound to its model member; cbt_Fmzljiantu is not bound, so no
// model state changes it.
void NegativeFrictionScreenView::bindTo(WidgetSync& sync) {
    NegativeFrictionScreen& m = m_model;
    sync.bind(lb_Fmzlbiaoti, m.lb_Fmzlbiaoti);
    sync.bind(gpb_Fmzlshuru, m.gpb_Fmzlshuru);
    sync.bind(lb_Junbuhezai, m.lb_Junbuhezai);
    sync.bind(cbe_Junbuhezai, m.cbe_Junbuhezai);
    sync.bind(lb_Dimianbiaogao, m.lb_Dimianbiaogao);
    sync.bind(edt_Dimianbiaogao, m.edt_Dimianbiaogao);
    sync.bind(lb_Zhuangdingbiaogao, m.lb_Zhuangdingbiaogao);
    sync.bind(edt_Zhuangdingbiaogao, m.edt_Zhuangdingbiaogao);
    sync.bind(lb_Tuchengshu, m.lb_Tuchengshu);
    sync.bind(cbb_Tuchengshu, m.cbb_Tuchengshu);
    sync.bind(Grid1_Fumozhulijisuan, m.Grid1_Fumozhulijisuan);
    sync.bind(lb_FQgn, m.lb_FQgn);
    sync.bind(lb_FMZxinxi, m.lb_FMZxinxi);
    sync.bind(cbt_fmzlzhankai, m.cbt_fmzlzhankai);
    sync.bind(gpb_Fmzlcankao, m.gpb_Fmzlcankao);
    sync.bind(lb_fmzlxsbiao, m.lb_fmzlxsbiao);
    sync.bind(Grid2_Fumozhulixishubiao, m.Grid2_Fumozhulixishubiao);
    sync.bind(lb_fmzlxssm, m.lb_fmzlxssm);
    sync.bind(cbt_Fmzlfanhui, m.cbt_Fmzlfanhui);
    sync.bind(cbt_FmzlComputer, m.cbt_FmzlComputer);
}

}  // namespace pile
