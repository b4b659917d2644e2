// The result lists of the optimisation screen as compact rows.
#include "optimise/result_list.h"

#ifdef __linux__
#include <sys/mman.h>
#endif

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <stdexcept>
#include <utility>

#include "core/concrete_grades.h"
#include "core/number_format.h"
#include "core/pile_input.h"
#include "core/sections.h"
#include "core/text_width.h"

namespace pile {
namespace {

// Keeps a search's or a fill's results as compact rows: three numbers per row in m_results, soil
// numbers in m_soil when the layout has soil columns, and a 32-bit key per row that finds the
// row's pile in a shared ListSource (CandidatePiles for a search, StoredPiles for a list filled
// value by value). Keys stay implicit, equal to the row index, until an out-of-order append, a
// reorder or a reverse stores them in m_keys. Cell texts are not stored: fieldText rebuilds each
// one from the row's numbers and its pile, and fieldValue gives the number a sort or filter
// compares. A search calls listCandidates and then appendCandidate for each row, while a fill
// calls append. select shares the source with its result, and every step that changes the source
// first calls ownSource, so a list never changes piles that another list still reads.
std::string_view sectionText(int section, double size1, double size2) {
    // A square is entered as a rectangle, and equal sides read as a square, as the books print it.
    return DescribeShape(DescribeCode(section).type, size1, size2).tableName;
}

}  // namespace

// Built once on first call. Only the d, Ra and Rc columns have a non-null third member, the same
// three the unsortable message names.
const ListLayout& formulaOneListLayout() {
    static const ListLayout layout{
        {
            {ListField::PileNumber, "桩编号", nullptr, false},
            {ListField::Section, "截面类型", nullptr, false},
            {ListField::Size1, "d|a(mm)", "d", false},
            {ListField::Size2, "c|b(mm)", nullptr, false},
            {ListField::Ra, "Ra(kN)", "Ra", false},
            {ListField::Rc, "Rc(kN)", "Rc", false},
            {ListField::Depth, "hr(mm)", nullptr, true},
            {ListField::RockType, "强度类别", nullptr, true},
            {ListField::RockValue, "frk(fuk)", nullptr, true},
            {ListField::Process, "成桩工艺", nullptr, true},
            {ListField::Kesair, "ζr(β)", nullptr, true},
            {ListField::Grade, "混凝土", nullptr, true},
            {ListField::Note, "备注", nullptr, true},
        },
        "仅支持d、Ra、Rc排序",
    };
    return layout;
}

// With formula one's 13 columns this gives 20: the first 12 of formula one, the five soil columns,
// the note, then the two hidden switches.
const ListLayout& formulaTwoListLayout() {
    // Formula one's columns with the soil columns before the note, and the two hidden switch
    // columns last.
    static const ListLayout layout = [] {
        std::vector<ListColumn> columns;
        for (const ListColumn& column : formulaOneListLayout().columns) {
            // The soil columns are inserted before the note column itself is pushed, so they land
            // just ahead of it.
            if (column.field == ListField::Note) {
                columns.insert(columns.end(), {
                                                  {ListField::Qgn, "Qgn(kN)", nullptr, false},
                                                  {ListField::NkLimit, "[Nk](kN)", "[Nk]", false},
                                                  {ListField::NkRatio, "[Nk]/Ra", "[Nk]/Ra", false},
                                                  {ListField::NLimit, "[N](kN)", "[N]", false},
                                                  {ListField::NRatio, "[N]/Rc", "[N]/Rc", false},
                                              });
            }
            columns.push_back(column);
        }
        columns.insert(columns.end(), {
                                          {ListField::IdQgn, "IdQgn", nullptr, false, true},
                                          {ListField::IdFsk, "IdFsk", nullptr, false, true},
                                      });
        return ListLayout{std::move(columns), "仅支持d、Ra、Rc、[Nk]、[N]及比率排序"};
    }();
    return layout;
}

namespace {

// Whether a field's value is one of formula two's: the soil values a row keeps beside its own
// and the two switches.
bool isSoilField(ListField field) {
    // Every field is listed and there is no default, so a field added to ListField has to be
    // placed on one side here.
    switch (field) {
        case ListField::Qgn:
        case ListField::NkLimit:
        case ListField::NkRatio:
        case ListField::NLimit:
        case ListField::NRatio:
        case ListField::IdQgn:
        case ListField::IdFsk:
            return true;
        case ListField::PileNumber:
        case ListField::Section:
        case ListField::Size1:
        case ListField::Size2:
        case ListField::Ra:
        case ListField::Rc:
        case ListField::Depth:
        case ListField::RockType:
        case ListField::RockValue:
        case ListField::Process:
        case ListField::Kesair:
        case ListField::Grade:
        case ListField::Note:
            break;
    }
    return false;
}

}  // namespace

ListLayout::ListLayout(std::vector<ListColumn> columnList, const char* unsortable)
    : columns(std::move(columnList)), unsortableMessage(unsortable) {
    // m_columnOf grows to the highest field index present, and fields that no column shows stay
    // -1, which has() reads as absent.
    for (int c = columnCount(); c-- > 0;) {
        const ListField field = columns[static_cast<std::size_t>(c)].field;
        const auto at = static_cast<std::size_t>(field);
        if (at >= m_columnOf.size()) m_columnOf.resize(at + 1, -1);
        m_columnOf[at] = c;  // walked backwards: the first column of a field is kept
        // Any soil field, hidden switches included, marks the layout as one with soil columns.
        if (isSoilField(field)) m_soilColumns = true;
    }
}

bool ListLayout::has(ListField field) const {
    const auto at = static_cast<std::size_t>(field);
    return at < m_columnOf.size() && m_columnOf[at] >= 0;
}

int ListLayout::columnOf(ListField field) const {
    // Asking for a field the layout does not show is an error, not -1. The message carries the
    // field's enum number.
    if (!has(field))
        throw std::out_of_range("no list column shows field " +
                                std::to_string(static_cast<int>(field)));
    return m_columnOf[static_cast<std::size_t>(field)];
}

// Counts the digits of n, so 0 gives 1, 999 gives 3 and 1000 gives 4.
int decimalDigits(std::size_t n) {
    int digits = 1;
    while (n >= 10) {
        n /= 10;
        ++digits;
    }
    return digits;
}

std::string pileNumberText(std::size_t number, int digits) {
    // As the list file describes it, the number is zero-padded to `digits`, so 7 with 3 digits
    // reads "ZH-007".
    return std::string("ZH-").append(PadLeft(std::to_string(number), "0", digits));
}

ResultList::ResultList(const ListLayout& layout) : m_layout(&layout) {}

void ResultList::clear() {
    m_results.clear();
    m_keys.clear();
    // Keys go back to implicit. A digit count of 0 makes fieldText show bare numbers until
    // assignPileNumbers is called again.
    m_keysInOrder = true;
    m_soil.clear();
    m_source.reset();
    m_numberDigits = 0;
}

namespace {

// A list of millions of rows fills its arrays page by page as a search appends; on Linux it
// asks for huge pages there, so the system is interrupted once every 2 MB instead of every
// 4 KB. A hint only: where it is refused, nothing changes.
template <class T>
void preferHugePages(const std::vector<T>& rows) {
#ifdef __linux__
    // The hint covers only whole 2 MB pages inside the reserved capacity. The start is rounded up
    // and the end rounded down, so a start of 0x1F0000 gives a first page of 0x200000, and an
    // array with no whole aligned page inside it is skipped.
    constexpr std::uintptr_t kHuge = std::uintptr_t{2} << 20;
    const auto begin = reinterpret_cast<std::uintptr_t>(rows.data());
    const std::uintptr_t end = begin + rows.capacity() * sizeof(T);
    const std::uintptr_t first = (begin + kHuge - 1) & ~(kHuge - 1);
    const std::uintptr_t last = end & ~(kHuge - 1);
    if (last > first) madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#else
    (void)rows;
#endif
}

}  // namespace

void ResultList::reserve(std::size_t rows) {
    // The key array is reserved only when keys are already stored. Implicit keys take no memory.
    m_results.reserve(rows);
    if (!m_keysInOrder) m_keys.reserve(rows);
    if (hasSoilColumns(*m_layout)) m_soil.reserve(rows);
    // This is called after the reserves, so the advice covers the full capacity the search will
    // fill.
    preferHugePages(m_results);
    preferHugePages(m_keys);
    preferHugePages(m_soil);
    // A list appended value by value keeps the piles of its rows beside them.
    if (!m_source) m_source = std::make_shared<StoredPiles>();
    // A candidate source has nothing to reserve. A stored one is made private before it grows, so
    // a list sharing it keeps its own.
    if (m_source->kind() == ListSource::Kind::Stored) {
        ownSource();
        static_cast<StoredPiles&>(*m_source).reserve(rows);
    }
}

void ResultList::ownSource() {
    // Copy-on-write: the source is cloned only while another list, for example one made by select,
    // still holds it.
    if (m_source.use_count() > 1) m_source = m_source->clone();
}

void ResultList::listCandidates(const ItemRanges& ranges) {
    // The rows are dropped first. The new source covers every candidate in `ranges`, and rows come
    // later through appendCandidate.
    clear();
    m_source = std::make_shared<CandidatePiles>(ranges);
}

ResultList::PreparedRow ResultList::prepareRow(const ListLayout& layout, const ListRowValues& v) {
    // These asserts keep a row at 48 bytes with soil and 24 without.
    static_assert(sizeof(Results) == 24 && sizeof(SoilRow) == 24);
    const RoundingMode mode = v.mode;
    // The shown texts read back, so a sort or filter sees what the user sees.
    using TextOf = std::string (*)(double, RoundingMode, ShownOn);
    // A given text is parsed. With no text, the screen text of the value is made and parsed back.
    // A raShown or rcShown value, when given, skips both.
    const auto shown = [mode](std::string_view text, double value, TextOf textOf) {
        return ParseLenient(text.empty() ? textOf(value, mode, ShownOn::Screen)
                                         : std::string(text));
    };
    PreparedRow row;
    row.mode = mode;
    Results& r = row.results;
    r = {v.raShown ? *v.raShown : shown(v.raText, v.ra, RaText),
         v.rcShown ? *v.rcShown : shown(v.rcText, v.rc, RcText), v.kesair};
    if (hasSoilColumns(layout)) {
        row.dragLoad = v.dragLoad;
        row.sideResistance = v.sideResistance;
        row.soil = {v.qgn, shown(v.nkText, v.nkLimit, NkLimitText),
                    shown(v.nText, v.nLimit, NLimitText)};
        // A shown denominator of 0 (a tiny pile rounded to tens or hundreds) takes the
        // unrounded values, which the row does not keep: the source keeps that ratio.
        const auto percent = [](double x) { return ParseLenient(FormatFixed(x, 10, 0)); };
        // The override applies only when the shown Ra is 0 and the real one is not. The percentage
        // then comes from the unrounded values, for example nkLimit 3 over Ra 4 giving 75, and the
        // source keeps it under the row's key.
        if (r.ra == 0 && v.ra != 0) {
            row.ratios.nk = true;
            row.ratios.nkRatio = percent(100 * v.nkLimit / v.ra);
        }
        if (r.rc == 0 && v.rc != 0) {
            row.ratios.n = true;
            row.ratios.nRatio = percent(100 * v.nLimit / v.rc);
        }
    }
    return row;
}

// Takes the row's pile already in the source under `key` and adds the row's numbers, and its ratio
// override when there is one.
void ResultList::appendRow(std::uint32_t key, const PreparedRow& row) {
    if (hasSoilColumns(*m_layout)) {
        if (row.ratios.nk || row.ratios.n) m_source->setRatioOverride(key, row.ratios);
        m_soil.push_back(row.soil);
    }
    // A search lists its candidates in order, and a list filled value by value numbers its
    // rows in order: their keys are the row indices, which the list does not store.
    if (m_keysInOrder && key != m_results.size()) storeKeys();
    if (!m_keysInOrder) m_keys.push_back(key);
    m_results.push_back(row.results);
}

// Calling it again does nothing. Afterwards every row's key is held explicitly.
void ResultList::storeKeys() {
    if (!m_keysInOrder) return;
    m_keys.resize(m_results.size());
    std::iota(m_keys.begin(), m_keys.end(), std::uint32_t{0});
    m_keysInOrder = false;
}

void ResultList::append(const ListRowValues& v) {
    // Appending a value to a search's list first turns its candidates into stored piles. That way
    // both kinds of row can sit in one source.
    if (m_source && m_source->kind() == ListSource::Kind::Candidates) storePiles();
    if (!m_source) m_source = std::make_shared<StoredPiles>();
    ownSource();
    auto& stored = static_cast<StoredPiles&>(*m_source);
    ListedPile p;
    p.section = static_cast<std::uint8_t>(v.section);
    p.size1 = v.size1;
    p.size2 = v.size2;
    p.depth = v.depth;
    p.depthUnit = v.depthUnit;
    p.rockType = static_cast<std::uint8_t>(v.rockType);
    p.rockValue = v.rockValue;
    p.process = v.process;
    p.grade = static_cast<std::uint8_t>(v.grade);
    p.mode = v.mode;
    if (hasSoilColumns(*m_layout)) {
        p.dragLoad = v.dragLoad;
        p.sideResistance = v.sideResistance;
    }
    // The key comes from the stored piles, not from the row count, so it stays unique even after
    // rows were reordered or selected.
    const std::uint32_t key = stored.nextKey();
    stored.put(key, p);
    appendRow(key, prepareRow(*m_layout, v));
}

void ResultList::appendCandidate(std::uint64_t index, const ListRowValues& v) {
    appendCandidate(index, prepareRow(*m_layout, v));
}

void ResultList::appendCandidate(std::uint64_t index, const PreparedRow& row) {
    if (!m_source || m_source->kind() != ListSource::Kind::Candidates)
        throw std::logic_error("a candidate appended to a list that is not a search's");
    auto* piles = static_cast<CandidatePiles*>(m_source.get());
    // The index has to name a candidate of the search and fit in a 32-bit key below UINT32_MAX.
    if (index >= piles->count() || index > UINT32_MAX - 1)
        throw std::out_of_range("candidate " + std::to_string(index) + " of " +
                                std::to_string(piles->count()));
    const auto key = static_cast<std::uint32_t>(index);
    // The first row sets the mode and switches that every candidate is taken to share.
    if (empty()) {
        ownSource();
        static_cast<CandidatePiles&>(*m_source).setShared(row.mode, row.dragLoad,
                                                          row.sideResistance);
    } else if (!piles->sharedBy(row.mode, row.dragLoad, row.sideResistance)) {
        // The mode or a switch changed within the search: the row keeps its own.
        ListedPile p = piles->pile(key);
        p.mode = row.mode;
        p.dragLoad = row.dragLoad;
        p.sideResistance = row.sideResistance;
        storePiles();
        static_cast<StoredPiles&>(*m_source).put(key, p);
        appendRow(key, row);
        return;
    }
    ownSource();
    appendRow(key, row);
}

// Copies each row's pile and any ratio override into a fresh source that only this list holds.
// Other lists that shared the old source keep it unchanged.
void ResultList::storePiles() {
    auto stored = std::make_shared<StoredPiles>();
    for (std::size_t row = 0; row < size(); ++row) {
        const std::uint32_t key = keyOf(row);
        stored->put(key, m_source->pile(key));
        if (const RatioOverride* ratios = m_source->ratioOverride(key))
            stored->setRatioOverride(key, *ratios);
    }
    m_source = std::move(stored);
}

// The digit count comes from the row count. For 12 rows it is 2, so numbers read "ZH-01" to
// "ZH-12".
void ResultList::assignPileNumbers() { m_numberDigits = decimalDigits(size()); }

std::string ResultList::cellText(std::size_t row, int column) const {
    return fieldText(row, m_layout->columns[static_cast<std::size_t>(column)].field);
}

double ResultList::ratio(std::size_t row, bool nk) const {
    const std::uint32_t key = keyOf(row);
    // A ratio fixed when the row was prepared takes precedence over the recomputed one.
    if (const RatioOverride* ratios = m_source->ratioOverride(key)) {
        if (nk && ratios->nk) return ratios->nkRatio;
        if (!nk && ratios->n) return ratios->nRatio;
    }
    const double limit = nk ? m_soil[row].nkLimit : m_soil[row].nLimit;
    const double base = nk ? m_results[row].ra : m_results[row].rc;
    // A denominator that is 0 gives 0%.
    const double percent = base != 0 ? 100 * limit / base : 0.0;
    // The percentage is formatted with no decimals and read back, so sorting and filtering compare
    // the whole number the cell shows. For example, 250 over 400 gives 62.5 before rounding.
    return ParseLenient(FormatFixed(percent, 10, 0));
}

std::string ResultList::fieldText(std::size_t row, ListField field) const {
    const Results& r = m_results[row];
    switch (field) {
        case ListField::PileNumber: {
            // The number comes from the row's key, not its position, so a sorted or filtered list
            // shows each pile's original number. Key 4 with 3 digits reads "ZH-005".
            const std::size_t number = static_cast<std::size_t>(keyOf(row)) + 1;
            return m_numberDigits > 0 ? pileNumberText(number, m_numberDigits)
                                      : std::to_string(number);
        }
        case ListField::Section: {
            const ListedPile p = pileOf(row);
            return std::string(sectionText(p.section, p.size1, p.size2));
        }
        case ListField::Size1:
            return FormatGeneral(pileOf(row).size1);
        case ListField::Size2: {
            const ListedPile p = pileOf(row);
            return DescribeCode(p.section).hasSecondSize ? FormatGeneral(p.size2) : "-";
        }
        case ListField::Ra:
            return RaText(r.ra, pileOf(row).mode, ShownOn::Screen);
        case ListField::Rc:
            return RcText(r.rc, pileOf(row).mode, ShownOn::Screen);
        case ListField::Depth: {
            const ListedPile p = pileOf(row);
            // Millimetre depths print as plain numbers. Other depths print with one decimal and
            // the unit their section type names.
            if (p.depthUnit == DepthUnit::Millimetre) return FormatGeneral(p.depth);
            return FormatFixed(p.depth, 10, 1) + DescribeCode(p.section).depthUnit;
        }
        case ListField::RockType:
            return std::to_string(pileOf(row).rockType);
        case ListField::RockValue:
            return FormatFixed(pileOf(row).rockValue, 10, 2);
        case ListField::Process:
            return processLabelText(pileOf(row).process);
        case ListField::Kesair:
            return ZetaText(r.kesair, ShownOn::Screen);
        case ListField::Grade:
            return std::string(GradeAt(GradeIndexOfNumber(pileOf(row).grade)).text);
        // The note column is always empty text.
        case ListField::Note:
            break;
        case ListField::Qgn:
            return QgnText(m_soil[row].qgn, pileOf(row).mode, ShownOn::Screen);
        case ListField::NkLimit:
            return NkLimitText(m_soil[row].nkLimit, pileOf(row).mode, ShownOn::Screen);
        case ListField::NkRatio:
            return FormatFixed(ratio(row, true), 10, 0) + "%";
        case ListField::NLimit:
            return NLimitText(m_soil[row].nLimit, pileOf(row).mode, ShownOn::Screen);
        case ListField::NRatio:
            return FormatFixed(ratio(row, false), 10, 0) + "%";
        case ListField::IdQgn:
            return pileOf(row).dragLoad ? "1" : "0";
        case ListField::IdFsk:
            return pileOf(row).sideResistance ? "1" : "0";
    }
    return std::string();
}

double ResultList::fieldValue(std::size_t row, ListField field) const {
    // Stored numbers are returned directly. Ratios go through ratio() and carry its rounding.
    switch (field) {
        case ListField::Size1:
            return pileOf(row).size1;
        case ListField::Ra:
            return m_results[row].ra;
        case ListField::Rc:
            return m_results[row].rc;
        case ListField::NkLimit:
            return m_soil[row].nkLimit;
        case ListField::NkRatio:
            return ratio(row, true);
        case ListField::NLimit:
            return m_soil[row].nLimit;
        case ListField::NRatio:
            return ratio(row, false);
        // The other columns sort by the number their text starts with.
        case ListField::PileNumber:
        case ListField::Section:
        case ListField::Size2:
        case ListField::Depth:
        case ListField::RockType:
        case ListField::RockValue:
        case ListField::Process:
        case ListField::Kesair:
        case ListField::Grade:
        case ListField::Note:
        case ListField::Qgn:
        case ListField::IdQgn:
        case ListField::IdFsk:
            break;
    }
    return ParseLenient(fieldText(row, field));
}

namespace {

// Row i becomes the former row order[i], for a permutation `order`, in place: each cycle of the
// permutation is walked once with one row in hand, so a sort needs a bit a row beside the list
// instead of a second list.
template <class T>
void permuteInPlace(std::vector<T>& rows, const std::vector<std::uint32_t>& order,
                    std::vector<bool>& placed) {
    // `placed` is shared by the caller across arrays and reset here. For the order {2, 0, 1}, row
    // 0 takes old row 2, row 2 takes old row 1, and row 1 takes the held old row 0, giving {old2,
    // old0, old1}.
    placed.assign(rows.size(), false);
    for (std::size_t start = 0; start < rows.size(); ++start) {
        if (placed[start]) continue;
        T held = rows[start];
        std::size_t at = start;
        for (;;) {
            placed[at] = true;
            const std::size_t from = order[at];
            if (from == start) {
                rows[at] = held;
                break;
            }
            rows[at] = rows[from];
            at = from;
        }
    }
}

}  // namespace

void ResultList::reorder(const std::vector<std::uint32_t>& order) {
    // An order whose length differs from the row count is taken as a selection, so only the listed
    // rows are kept. The source and the pile-number digits stay as they were.
    if (order.size() != size()) {
        ResultList selected = select(order);
        m_results = std::move(selected.m_results);
        m_keys = std::move(selected.m_keys);
        m_keysInOrder = selected.m_keysInOrder;
        m_soil = std::move(selected.m_soil);
        return;
    }
    std::vector<bool> placed;
    permuteInPlace(m_results, order, placed);
    // A same-length order is taken as a permutation of every row.
    if (m_keysInOrder) {
        // Row i was row order[i], whose key was its index.
        m_keys = order;
        m_keysInOrder = false;
    } else {
        permuteInPlace(m_keys, order, placed);
    }
    if (!m_soil.empty()) permuteInPlace(m_soil, order, placed);
}

void ResultList::reverse() {
    // Keys must be stored first, since after reversing a row's index no longer equals its key.
    storeKeys();
    std::reverse(m_results.begin(), m_results.end());
    std::reverse(m_keys.begin(), m_keys.end());
    std::reverse(m_soil.begin(), m_soil.end());
}

// The result holds the same source rather than a copy, and its keys are always stored. A row index
// may appear more than once.
ResultList ResultList::select(const std::vector<std::uint32_t>& rows) const {
    ResultList out(*m_layout);
    out.m_numberDigits = m_numberDigits;
    out.m_source = m_source;
    out.m_results.reserve(rows.size());
    out.m_keys.reserve(rows.size());
    out.m_keysInOrder = false;
    for (const std::uint32_t i : rows) {
        out.m_results.push_back(m_results[i]);
        out.m_keys.push_back(keyOf(i));
    }
    if (!m_soil.empty()) {
        out.m_soil.reserve(rows.size());
        for (const std::uint32_t i : rows) out.m_soil.push_back(m_soil[i]);
    }
    return out;
}

std::size_t ResultList::bytesUsed() const {
    // Capacity is counted rather than size. A shared source is counted in full by every list that
    // holds it.
    return sizeof(*this) + m_results.capacity() * sizeof(Results) +
           m_keys.capacity() * sizeof(std::uint32_t) + m_soil.capacity() * sizeof(SoilRow) +
           (m_source ? m_source->bytesUsed() : 0);
}

}  // namespace pile
