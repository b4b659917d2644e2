// The state of the controls of a window model.
#include "app/model/controls.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace pile {

namespace {

void fire(const ChangeHandler& handler) {
    // An empty handler is skipped, so a control without one changes silently.
    if (handler) handler();
}

}  // namespace

void Control::setEnabled(bool enabled) {
    // Each setter returns early when the value is unchanged, so touch() runs only on a real
    // change.
    if (m_enabled == enabled) return;
    m_enabled = enabled;
    touch();
}

void Control::setVisible(bool visible) {
    if (m_visible == visible) return;
    m_visible = visible;
    touch();
}

void Control::setTextColour(TextColour colour) {
    if (m_colour == colour) return;
    m_colour = colour;
    touch();
}

void Control::setHint(std::string hint) {
    if (m_hint == hint) return;
    m_hint = std::move(hint);
    touch();
}

void Label::setText(std::string_view text) {
    if (m_text == text) return;
    m_text.assign(text);
    touch();
}

void Label::setBold(bool bold) {
    if (m_bold == bold) return;
    m_bold = bold;
    touch();
}

void Label::setUnderline(bool underline) {
    if (m_underline == underline) return;
    m_underline = underline;
    touch();
}

void Edit::setText(std::string_view text) {
    if (m_text == text) return;
    m_text.assign(text);
    touch();
    // Unlike Label, an Edit fires its change handler after touch(), and only when the text
    // differs.
    fire(m_onChange);
}

void Edit::setReadOnly(bool readOnly) {
    if (m_readOnly == readOnly) return;
    m_readOnly = readOnly;
    touch();
}

int ComboBox::index() const {
    // An editable combo finds its index by searching for its text among the items. Text that
    // matches no item gives -1, and duplicate items give the first match.
    if (!m_editable) return m_index;
    const auto it = std::find(m_items.begin(), m_items.end(), m_text);
    return it == m_items.end() ? -1 : static_cast<int>(it - m_items.begin());
}

const std::string& ComboBox::text() const {
    static const std::string none;
    if (m_editable) return m_text;
    // A non-editable combo with index -1 returns a reference to a static empty string.
    return m_index >= 0 ? m_items[static_cast<size_t>(m_index)] : none;
}

// Applies a write; bumps the revision when anything changed and fires the handler when the
// value changed.
template <class Write>
void ComboBox::write(Write&& write) {
    const int oldIndex = m_index;
    m_oldValue.assign(text());
    const bool itemsChanged = write();
    // Any write that leaves the index outside [-1, item count) is reset to -1.
    if (m_index < -1 || m_index >= static_cast<int>(m_items.size())) m_index = -1;
    // For a non-editable combo, an index change counts even when the text is the same. With items
    // {"a","a"}, moving from 0 to 1 fires the handler.
    const bool valueChanged = text() != m_oldValue || (!m_editable && m_index != oldIndex);
    if (valueChanged || itemsChanged) touch();
    if (valueChanged) fire(m_onChange);
}

template <class Items>
void ComboBox::replaceItems(Items&& items, int index) {
    // The same items and the same choice again (a search rebuilds the process list for every
    // pile): nothing changes.
    const bool inRange = index >= 0 && index < static_cast<int>(m_items.size());
    // For an editable combo, an out-of-range index never changes the typed text, so it counts as
    // the same choice.
    const bool sameChoice =
        m_editable ? !inRange || m_text == m_items[static_cast<size_t>(index)] : index == m_index;
    if (sameChoice && items == m_items) return;
    write([&] {
        const bool itemsChanged = items != m_items;
        // std::forward moves the vector when setItems received an rvalue and copies it otherwise.
        if (itemsChanged) m_items = std::forward<Items>(items);
        if (m_editable) {
            // An editable combo keeps its typed text when the index is out of range.
            if (index >= 0 && index < static_cast<int>(m_items.size()))
                m_text = m_items[static_cast<size_t>(index)];
        } else {
            m_index = index;
        }
        return itemsChanged;
    });
}

void ComboBox::setItems(std::vector<std::string>&& items, int index) {
    replaceItems(std::move(items), index);
}

void ComboBox::setItems(const std::vector<std::string>& items, int index) {
    replaceItems(items, index);
}

void ComboBox::setIndex(int index) {
    const bool inRange = index >= 0 && index < static_cast<int>(m_items.size());
    if (m_editable) {
        // An editable combo ignores an out-of-range index. A non-editable one treats it as -1,
        // which clears the choice.
        if (!inRange || m_text == m_items[static_cast<size_t>(index)]) return;
        m_text = m_items[static_cast<size_t>(index)];
    } else {
        if (!inRange) index = -1;
        if (index == m_index) return;
        m_index = index;
    }
    touch();
    fire(m_onChange);
}

void ComboBox::setText(std::string_view text) {
    if (m_editable) {
        if (m_text == text) return;
        m_text.assign(text);
    } else {
        const auto it = std::find(m_items.begin(), m_items.end(), text);
        // A non-editable combo selects the first item equal to the text, or -1 when none is equal.
        const int index = it == m_items.end() ? -1 : static_cast<int>(it - m_items.begin());
        if (index == m_index) return;
        m_index = index;
    }
    touch();
    fire(m_onChange);
}

void CheckBox::setText(std::string_view text) {
    if (m_text == text) return;
    m_text.assign(text);
    touch();
}

void CheckBox::setChecked(bool checked) {
    if (m_checked == checked) return;
    m_checked = checked;
    touch();
    fire(m_onChange);
}

void RadioButton::setText(std::string_view text) {
    if (m_text == text) return;
    m_text.assign(text);
    touch();
}

void RadioButton::select() {
    if (m_checked) return;
    // Every button of the group takes its new state before any handler runs.
    for (RadioButton* other : m_group) {
        if (other != this && other->m_checked) {
            other->m_checked = false;
            other->m_deselected = true;
            other->touch();
        }
    }
    m_checked = true;
    touch();
    for (RadioButton* other : m_group) {
        if (!other->m_deselected) continue;
        other->m_deselected = false;
        fire(other->m_onChange);
    }
    fire(m_onChange);
}

void RadioButton::group(std::vector<RadioButton*> buttons) {
    for (RadioButton* b : buttons) {
        // Each button gets its own copy of the whole list and starts unchecked. The first is then
        // checked directly, without firing any handler.
        b->m_group = buttons;
        b->m_checked = false;
        b->touch();
    }
    if (!buttons.empty()) buttons.front()->m_checked = true;
}

void PopupList::setItems(std::vector<std::string> items, int index) {
    // Replacing the items always calls touch() but never fires the change handler. An out-of-range
    // index becomes -1.
    m_items = std::move(items);
    m_index = (index >= 0 && index < static_cast<int>(m_items.size())) ? index : -1;
    touch();
}

void PopupList::setIndex(int index) {
    // setIndex ignores out-of-range and unchanged indices. pick below fires even when the same
    // item is picked again.
    if (index < 0 || index >= static_cast<int>(m_items.size()) || index == m_index) return;
    m_index = index;
    touch();
    fire(m_onChange);
}

void PopupList::pick(int index) {
    if (index < 0 || index >= static_cast<int>(m_items.size())) return;
    if (index != m_index) {
        m_index = index;
        touch();
    }
    fire(m_onChange);
}

void TrackBar::setRange(int minimum, int maximum) {
    m_min = minimum;
    // A maximum below the minimum is raised to it. For example, setRange(5, 2) gives the range
    // 5..5 and clamps the value to 5, with no change handler.
    m_max = std::max(minimum, maximum);
    m_value = std::clamp(m_value, m_min, m_max);
    touch();
}

void TrackBar::setValue(int value) {
    // The value is clamped before the comparison. In 0..10 with the value at 10, setValue(15)
    // changes nothing and fires nothing.
    value = std::clamp(value, m_min, m_max);
    if (value == m_value) return;
    m_value = value;
    touch();
    fire(m_onChange);
}

// The column count is fixed at construction. Headers, visibility and editability each hold one
// entry per column.
Grid::Grid(int columns)
    : m_headers(static_cast<size_t>(columns)),
      m_columnVisible(static_cast<size_t>(columns), true),
      m_columnEditable(static_cast<size_t>(columns), false) {}

bool Grid::inside(int row, int column) const {
    return row >= 0 && row < rowCount() && column >= 0 && column < columnCount();
}

// Number cells are stored sparsely. m_numbers may have fewer rows than the grid, and a row's
// vector may be empty, so a missing entry gives nullptr.
Grid::NumberCell* Grid::numberCell(int row, int column) const {
    if (static_cast<size_t>(row) >= m_numbers.size()) return nullptr;
    auto& cells = m_numbers[static_cast<size_t>(row)];
    return static_cast<size_t>(column) < cells.size() ? &cells[static_cast<size_t>(column)]
                                                      : nullptr;
}

// setCellNumber stores only the format and the numbers. The text is produced on the first read of
// the cell and then kept until new numbers arrive.
void Grid::writeOut(int row, int column) const {
    NumberCell* n = numberCell(row, column);
    if (!n || !n->pending) return;
    m_rows[static_cast<size_t>(row)][static_cast<size_t>(column)] = n->format(n->a, n->b);
    n->pending = false;
}

const std::vector<std::string>& Grid::row(int row) const {
    // Every pending number cell of the row is formatted before the texts are returned.
    for (int column = 0; column < columnCount(); ++column) writeOut(row, column);
    return m_rows[static_cast<size_t>(row)];
}

const std::string& Grid::cell(int row, int column) const {
    static const std::string none;
    // A cell outside the grid reads as a static empty string.
    if (!inside(row, column)) return none;
    writeOut(row, column);
    return m_rows[static_cast<size_t>(row)][static_cast<size_t>(column)];
}

bool Grid::columnVisible(int column) const {
    return column >= 0 && column < columnCount() && m_columnVisible[static_cast<size_t>(column)];
}

bool Grid::columnEditable(int column) const {
    return column >= 0 && column < columnCount() && m_columnEditable[static_cast<size_t>(column)];
}

bool Grid::cellEditable(int row, int column) const {
    // A cell is editable only inside the grid and in an editable column, and only where the cell
    // rule, if one is set, allows it.
    return inside(row, column) && columnEditable(column) &&
           (!m_cellRule || m_cellRule(row, column));
}

void Grid::contentChanged() {
    // The content revision counts every change. m_textRevision is raised separately by header, row
    // and text changes, but not by setCellNumber.
    ++m_contentRevision;
    touch();
}

void Grid::setHeaders(std::vector<std::string> headers) {
    // Headers are resized to the column count, so extra ones are dropped and missing ones become
    // empty.
    headers.resize(m_headers.size());
    if (headers == m_headers) return;
    m_headers = std::move(headers);
    ++m_textRevision;
    contentChanged();
}

void Grid::setRowCount(int rows) {
    rows = std::max(rows, 0);
    if (rows == rowCount()) return;
    // New rows get one empty string per column. m_numbers is only ever trimmed here, never grown.
    m_rows.resize(static_cast<size_t>(rows), std::vector<std::string>(m_headers.size()));
    if (m_numbers.size() > static_cast<size_t>(rows)) m_numbers.resize(static_cast<size_t>(rows));
    // The selection is cleared when its row is removed.
    if (m_selectedRow >= rows) m_selectedRow = m_selectedColumn = -1;
    ++m_textRevision;
    contentChanged();
}

void Grid::setCell(int row, int column, std::string text) {
    if (!inside(row, column)) return;
    // A pending number is flushed first, and the format is then cleared so that a later read
    // cannot overwrite the text set here.
    writeOut(row, column);
    if (NumberCell* n = numberCell(row, column)) n->format = nullptr;
    std::string& cell = m_rows[static_cast<size_t>(row)][static_cast<size_t>(column)];
    if (cell == text) return;
    cell = std::move(text);
    ++m_textRevision;
    contentChanged();
}

void Grid::setCellNumber(int row, int column, CellFormat format, double a, double b) {
    if (!inside(row, column)) return;
    // The number store grows lazily, to the grid's row count and then to the row's column count.
    if (m_numbers.size() < m_rows.size()) m_numbers.resize(m_rows.size());
    auto& cells = m_numbers[static_cast<size_t>(row)];
    if (cells.empty()) cells.resize(m_headers.size());
    NumberCell& n = cells[static_cast<size_t>(column)];
    // The same numbers, bit for bit, make the same text (0 and -0 may not).
    if (n.format == format && std::memcmp(&n.a, &a, sizeof a) == 0 &&
        std::memcmp(&n.b, &b, sizeof b) == 0)
        return;
    n = NumberCell{format, a, b, true};
    contentChanged();
}

void Grid::setColumnVisible(int column, bool visible) {
    if (column < 0 || column >= columnCount() || columnVisible(column) == visible) return;
    m_columnVisible[static_cast<size_t>(column)] = visible;
    touch();
}

void Grid::setColumnEditable(int column, bool editable) {
    if (column < 0 || column >= columnCount() || columnEditable(column) == editable) return;
    m_columnEditable[static_cast<size_t>(column)] = editable;
    touch();
}

void Grid::setEditable(bool editable) {
    if (m_editable == editable) return;
    m_editable = editable;
    touch();
}

void Grid::selectCell(int row, int column) {
    if (!inside(row, column)) return;
    if (row != m_selectedRow || column != m_selectedColumn) {
        m_selectedRow = row;
        m_selectedColumn = column;
        touch();
    }
    // The select handler runs even when the same cell is selected again.
    if (m_onSelect) m_onSelect(row, column);
}

bool Grid::editCell(int row, int column, std::string text) {
    if (!cellEditable(row, column)) return false;
    // onEditingDone fires after a successful edit even when the text did not change.
    setCell(row, column, std::move(text));
    if (m_onEditingDone) m_onEditingDone(row, column);
    return true;
}

bool ListGrid::columnVisible(int column) const {
    // A column without an entry in m_hidden counts as visible, and so does a negative column.
    return column < 0 || column >= static_cast<int>(m_hidden.size()) ||
           !m_hidden[static_cast<size_t>(column)];
}

void ListGrid::setHeaders(std::vector<std::string> headers) {
    if (headers == m_headers) return;
    m_headers = std::move(headers);
    touch();
}

void ListGrid::setColumnVisible(int column, bool visible) {
    if (column < 0 || columnVisible(column) == visible) return;
    // m_hidden grows only as far as the highest column hidden or shown.
    if (column >= static_cast<int>(m_hidden.size()))
        m_hidden.resize(static_cast<size_t>(column) + 1);
    m_hidden[static_cast<size_t>(column)] = !visible;
    touch();
}

void ListGrid::setSelectedCell(int row, int column) {
    if (row == m_selectedRow && column == m_selectedColumn) return;
    m_selectedRow = row;
    m_selectedColumn = column;
    touch();
}

void ListGrid::rowsChanged() {
    ++m_contentRevision;
    touch();
}

const std::vector<std::string>& Memo::lines() const {
    static const std::vector<std::string> none;
    // The memo does not own its lines. Without a source it reads as empty, and with one the vector
    // is read on every call, so it must outlive its use here.
    return m_lines ? *m_lines : none;
}

void Memo::setSource(const std::vector<std::string>* lines) {
    m_lines = lines;
    linesChanged();
}

// The owner calls this after changing the vector, because the memo cannot see such changes itself.
void Memo::linesChanged() {
    ++m_contentRevision;
    touch();
}

void Memo::setFontSize(int size) {
    if (m_fontSize == size) return;
    m_fontSize = size;
    touch();
}

}  // namespace pile
