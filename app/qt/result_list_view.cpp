// A result list of the optimisation screen in a QTableView.
#include "app/qt/result_list_view.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QHelpEvent>
#include <QScrollBar>
#include <QStyle>
#include <QToolTip>

#include <algorithm>
#include <cmath>

#include "app/qt/theme.h"
#include "optimise/list_sort.h"
#include "optimise/result_list.h"

namespace pile {

namespace {

constexpr int kListTextPx = 12;
// The headers are a size smaller, so that the columns shown while folded fit the width.
constexpr int kHeaderTextPx = 11;
constexpr int kRowHeight = 20;

// The widest text of its kind a column usually shows. A wider one (an Ra in exponent form) is
// elided, and the user can widen the column by its header.
std::string widestCell(ListField field, const ResultList& list) {
    switch (field) {
        case ListField::PileNumber: {
            // Never narrower than "ZH-000"; the plain numbers of a stopped search are shorter. A
            // filtered list has the digits of the search it came from, not of its own rows.
            if (list.hasPileNumbers())
                return pileNumberText(0, std::max(3, list.pileNumberDigits()));
            return std::string(static_cast<std::size_t>(std::max(6, decimalDigits(list.size()))),
                               '0');
        }
        case ListField::Section:
            return "椭圆桩";
        case ListField::Size1:
        case ListField::Size2:
            return "00000";
        case ListField::Ra:
        case ListField::Rc:
        case ListField::Qgn:
        case ListField::NkLimit:
        case ListField::NLimit:
            return "000000";
        case ListField::Depth:
            return "00.0d";
        case ListField::RockType:
        case ListField::IdQgn:
        case ListField::IdFsk:
            return "0";
        case ListField::RockValue:
            return "000.00";
        case ListField::Process:
            return "泥浆护壁";
        case ListField::Kesair:
            return "0.0000";
        case ListField::Grade:
            return "C60";
        case ListField::NkRatio:
        case ListField::NRatio:
            return "000%";
        case ListField::Note:
            return "";
    }
    return "";
}

}  // namespace

ResultListModel::ResultListModel(const ListGrid& grid, QObject* parent)
    : QAbstractTableModel(parent), m_grid(&grid) {}

void ResultListModel::refresh() {
    if (!m_grid) return;
    if (m_grid->contentRevision() != m_shownContent) {
        beginResetModel();
        m_shownContent = m_grid->contentRevision();
        m_rows = static_cast<int>(m_grid->rows().size());
        m_columns = m_grid->rows().columnCount();
        m_shownHeaders = m_grid->headers();
        endResetModel();
        return;
    }
    if (m_grid->headers() != m_shownHeaders) {
        m_shownHeaders = m_grid->headers();
        emit headerDataChanged(Qt::Horizontal, 0, m_columns - 1);
    }
}

void ResultListModel::detach() {
    beginResetModel();
    m_grid = nullptr;
    m_rows = m_columns = 0;
    endResetModel();
}

int ResultListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_rows;
}

int ResultListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_columns;
}

QVariant ResultListModel::data(const QModelIndex& index, int role) const {
    // The list may hold fewer rows than the view knows of while a search refills it.
    if (!m_grid || !index.isValid() || index.row() >= m_rows || index.column() >= m_columns ||
        static_cast<std::size_t>(index.row()) >= m_grid->rows().size())
        return {};
    const ResultList& list = m_grid->rows();
    if (role == Qt::DisplayRole)
        return toQString(list.cellText(static_cast<size_t>(index.row()), index.column()));
    // Every cell is centred but the note's.
    if (role == Qt::TextAlignmentRole) {
        const ListField field = list.layout().columns[static_cast<size_t>(index.column())].field;
        return QVariant::fromValue(field == ListField::Note
                                       ? Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter)
                                       : Qt::Alignment(Qt::AlignCenter));
    }
    return {};
}

QVariant ResultListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    if (section < 0 || section >= static_cast<int>(m_shownHeaders.size())) return {};
    return toQString(m_shownHeaders[static_cast<size_t>(section)]);
}

ResultListView::ResultListView(const ListGrid& grid, Dispatch dispatch,
                               std::function<void(int)> headerClick,
                               std::function<void(int)> doubleClick, QWidget* parent)
    : QTableView(parent), m_model(new ResultListModel(grid, this)) {
    setModel(m_model);
    setFont(uiFont(kListTextPx));
    horizontalHeader()->setFont(uiFont(kHeaderTextPx));
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setStretchLastSection(true);
    // Fixed row heights: the view never measures a row, whatever the list's length.
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(kRowHeight);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_model->refresh();
    fitColumns(grid, false);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this,
            [dispatch, headerClick](int column) { dispatch([&] { headerClick(column); }); });
    connect(this, &QTableView::doubleClicked, this, [dispatch, doubleClick](const QModelIndex& i) {
        if (i.isValid()) dispatch([&] { doubleClick(i.row()); });
    });
}

int ResultListView::numberShape(const ResultList& list) {
    return list.hasPileNumbers() ? -list.pileNumberDigits() : decimalDigits(list.size());
}

void ResultListView::fitColumns(const ListGrid& grid, bool pileNumbersOnly) {
    const ResultList& list = grid.rows();
    const ListLayout& layout = list.layout();
    const QFontMetricsF cells(font());
    const QFontMetricsF headers(horizontalHeader()->font());
    // The margins the style keeps around a cell's text and a header's, and the grid line; a
    // cell's text has a pixel to spare, it is elided at the slightest lack.
    const int cellMargin =
        2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 2;
    const int headerMargin =
        2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, horizontalHeader()) + 1;
    const auto advance = [](const QFontMetricsF& metrics, const std::string& text) {
        return static_cast<int>(std::ceil(metrics.horizontalAdvance(toQString(text))));
    };
    for (int c = 0; c < list.columnCount(); ++c) {
        const ListField field = layout.columns[static_cast<std::size_t>(c)].field;
        if (pileNumbersOnly && field != ListField::PileNumber) continue;
        // The last column takes what is left, but its header at the least.
        int width =
            field == ListField::Note ? 0 : advance(cells, widestCell(field, list)) + cellMargin;
        for (SortState state : {SortState::Unsorted, SortState::Ascending, SortState::Descending})
            width = std::max(width, advance(headers, headerText(layout, c, state)) + headerMargin);
        setColumnWidth(c, width);
        if (m_fittedWidths.size() < static_cast<std::size_t>(list.columnCount()))
            m_fittedWidths.resize(static_cast<std::size_t>(list.columnCount()), 0);
        m_fittedWidths[static_cast<std::size_t>(c)] = width;
    }
    m_fittedNumbers = numberShape(list);
}

namespace {

// The pixel size of a widget's font in its window's scale, before any shrinking.
int basePixelSize(const QWidget* widget, int designPixels) {
    const QVariant scaled = widget->property("pileScaledPixelSize");
    return scaled.isValid() ? scaled.toInt() : designPixels;
}

void setPixelSize(QWidget* widget, int pixels) {
    QFont font = widget->font();
    if (font.pixelSize() == pixels) return;
    font.setPixelSize(pixels);
    widget->setFont(font);
}

}  // namespace

std::vector<bool> ResultListView::shownColumns() const {
    std::vector<bool> shown(static_cast<std::size_t>(m_model->columnCount()));
    for (int c = 0; c < m_model->columnCount(); ++c)
        shown[static_cast<std::size_t>(c)] = !isColumnHidden(c);
    return shown;
}

int ResultListView::columnRoom() const {
    const QSize room = maximumViewportSize();
    const int rows = m_model->rowCount() * verticalHeader()->defaultSectionSize();
    const int bar = rows > room.height() ? style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr,
                                                                verticalScrollBar())
                                         : 0;
    return room.width() - bar;
}

int ResultListView::shownColumnsWidth() const {
    // The fitted widths: the last column shown is stretched to the viewport.
    int width = 0;
    for (int c = 0; c < m_model->columnCount(); ++c)
        if (!isColumnHidden(c) && static_cast<std::size_t>(c) < m_fittedWidths.size())
            width += m_fittedWidths[static_cast<std::size_t>(c)];
    return width;
}

void ResultListView::fitToRoom(const ListGrid& grid) {
    QHeaderView* header = horizontalHeader();
    const int cellPx = basePixelSize(this, kListTextPx);
    const int headerPx = basePixelSize(header, kHeaderTextPx);
    const int smallest =
        std::min(cellPx - std::max(6, cellPx * 2 / 3), headerPx - std::max(6, headerPx * 2 / 3));
    m_fittedShown = shownColumns();
    for (int shrink = 0; shrink <= smallest; ++shrink) {
        setPixelSize(this, cellPx - shrink);
        setPixelSize(header, headerPx - shrink);
        fitColumns(grid, false);
        if (shownColumnsWidth() <= columnRoom()) return;
    }
    setPixelSize(this, cellPx);
    setPixelSize(header, headerPx);
    fitColumns(grid, false);
}

bool ResultListView::event(QEvent* event) {
    if (event->type() == windowScaledEvent()) {
        verticalHeader()->setDefaultSectionSize(
            std::max(scaledLength(this, kRowHeight), fontMetrics().height() + 2));
        if (const ListGrid* grid = m_model->grid()) fitToRoom(*grid);
    }
    return QTableView::event(event);
}

bool ResultListView::viewportEvent(QEvent* event) {
    if (event->type() != QEvent::ToolTip) return QTableView::viewportEvent(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const QModelIndex index = indexAt(help->pos());
    const QString text = index.isValid() ? index.data().toString() : QString();
    const int cellMargin =
        2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1);
    if (text.isEmpty() ||
        QFontMetrics(font()).horizontalAdvance(text) <= columnWidth(index.column()) - cellMargin) {
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    QToolTip::showText(help->globalPos(), text, viewport(), visualRect(index));
    return true;
}

void ResultListView::syncFrom(const ListGrid& grid) {
    m_model->refresh();
    // The pile numbers widen with the digits of the row count; the other columns keep the
    // widths the user may have given them.
    const bool numbersChanged = numberShape(grid.rows()) != m_fittedNumbers;
    if (numbersChanged) fitColumns(grid, true);
    for (int c = 0; c < m_model->columnCount(); ++c) setColumnHidden(c, !grid.columnVisible(c));
    // Folded or unfolded, more digits or a longer list: the shown columns fitted to the room
    // again if they overflow it or if their fonts were made smaller for it.
    if ((numbersChanged || shownColumns() != m_fittedShown) &&
        (shownColumnsWidth() > columnRoom() ||
         font().pixelSize() != basePixelSize(this, kListTextPx)))
        fitToRoom(grid);
    if (grid.selectedRow() >= 0 && grid.selectedRow() < m_model->rowCount()) {
        const QModelIndex cell = m_model->index(grid.selectedRow(), grid.selectedColumn());
        setCurrentIndex(cell);
        scrollTo(cell);
    } else {
        setCurrentIndex(QModelIndex());
    }
}

}  // namespace pile
