// The generation order of the optimisation search, as an odometer over the nested loops.
#include "optimise/candidate_generator.h"

#include <algorithm>
#include <utility>

#include "core/number_format.h"

namespace pile {

// Picks the item row a loop walks for a given section and rock parameter type. Only the rock value
// and process loops depend on `rockType`; every other loop depends on the section alone.
const ItemRange* candidateLoopRange(const ItemRanges& ranges, int loop, SectionCode code,
                                    int rockType) {
    const SectionSizeRows sizeRows = sectionSizeRows(code);
    switch (loop) {
        case kSectionLoop:
            return &ranges[item_row::kSection];
        case kSize1Loop:
            return &ranges[sizeRows.first];
        case kSize2Loop:
            // A negative second size row means the section has no second size loop, so the loop
            // makes a single pass.
            return sizeRows.second >= 0 ? &ranges[sizeRows.second] : nullptr;
        case kDepthLoop:
            return &ranges[item_row::kDepth];
        case kRockTypeLoop:
            return &ranges[item_row::kRockType];
        case kRockValueLoop:
            // Type 1 walks the frk row; any other type walks the fuk row.
            return &ranges[rockType == 1 ? item_row::kFrk : item_row::kFuk];
        case kGradeLoop:
            return &ranges[item_row::kGrade];
        case kProcessLoop:
            // The process loop exists only for sections with circle rules when frk is given.
            return (DescribeCode(code).circleRules && rockType == 1) ? &ranges[item_row::kProcess]
                                                                     : nullptr;
        default:
            return nullptr;
    }
}

// Example: three first sizes, no second size and two depths. Rock types {1, 2}, with 4 frk values,
// 5 fuk values, 2 grades and 3 processes for frk only. The type 1 block has start 0, perValue 6
// and count 24; the type 2 block has start 24, perValue 2 and count 10. That gives perDepth 34,
// perSize2 = perSize1 = 68 and count 204.
CandidateOrder::CandidateOrder(const ItemRanges& ranges) {
    // The same counts as candidateCount, kept per loop value. A count that saturates makes
    // every index below it fall into that block, which is where it belongs.
    const auto countOf = [](const ItemRange* r) { return r ? r->count : 1; };
    const ItemRange& sections = ranges[item_row::kSection];
    const ItemRange& rockTypes = ranges[item_row::kRockType];
    for (std::uint64_t s = 0; s < sections.count; ++s) {
        const auto code = SectionCode(static_cast<int>(sections.at(s)));
        SectionBlock b;
        b.start = m_total;
        for (std::uint64_t t = 0; t < rockTypes.count; ++t) {
            const int k = static_cast<int>(rockTypes.at(t));
            RockBlock r;
            r.type = k;
            r.start = b.perDepth;
            r.processes = countOf(candidateLoopRange(ranges, kProcessLoop, code, k));
            r.perValue = saturatingMul(countOf(candidateLoopRange(ranges, kGradeLoop, code, k)),
                                       r.processes);
            r.count = saturatingMul(countOf(candidateLoopRange(ranges, kRockValueLoop, code, k)),
                                    r.perValue);
            b.perDepth = saturatingAdd(b.perDepth, r.count);
            b.rock.push_back(r);
        }
        // Rock type 1 is passed because the depth and size loops ignore the rock type.
        b.perSize2 =
            saturatingMul(countOf(candidateLoopRange(ranges, kDepthLoop, code, 1)), b.perDepth);
        b.perSize1 =
            saturatingMul(countOf(candidateLoopRange(ranges, kSize2Loop, code, 1)), b.perSize2);
        b.count =
            saturatingMul(countOf(candidateLoopRange(ranges, kSize1Loop, code, 1)), b.perSize1);
        m_total = saturatingAdd(m_total, b.count);
        m_sections.push_back(std::move(b));
    }
}

// Peels the index apart from the outermost loop inwards, dividing by the candidates each loop
// value spans. Example (the blocks above): index 100 gives size1 1, remainder 32, depth 0. The
// remainder 32 is past the type 1 block, so it lands in the type 2 block at 8, which is value 4,
// grade 0, process 0.
LoopIndices CandidateOrder::at(std::uint64_t index) const {
    LoopIndices at{};
    std::size_t s = 0;
    while (s + 1 < m_sections.size() && index - m_sections[s].start >= m_sections[s].count) ++s;
    const SectionBlock& b = m_sections[s];
    std::uint64_t local = index - b.start;
    // The section and rock type indices are the block numbers, which follow the order of those
    // loops' ranges.
    at[kSectionLoop] = s;
    at[kSize1Loop] = local / b.perSize1;
    local %= b.perSize1;
    at[kSize2Loop] = local / b.perSize2;
    local %= b.perSize2;
    at[kDepthLoop] = local / b.perDepth;
    local %= b.perDepth;
    std::size_t t = 0;
    while (t + 1 < b.rock.size() && local - b.rock[t].start >= b.rock[t].count) ++t;
    const RockBlock& r = b.rock[t];
    local -= r.start;
    at[kRockTypeLoop] = t;
    at[kRockValueLoop] = local / r.perValue;
    local %= r.perValue;
    at[kGradeLoop] = local / r.processes;
    at[kProcessLoop] = local % r.processes;
    return at;
}

// Example (the blocks above): for index 40 and type 2, the candidate before is 39, which is depth
// 1 at offset 5, before the type 2 block. The previous depth's type 2 block therefore ends at 0 +
// 34 - 34 + 24 + 10 - 1 = 33.
std::optional<std::uint64_t> CandidateOrder::lastOfRockTypeBefore(std::uint64_t index,
                                                                  int rockType) const {
    if (index == 0 || m_sections.empty()) return std::nullopt;
    const std::uint64_t before = index - 1;
    std::size_t s = 0;
    while (s + 1 < m_sections.size() && before - m_sections[s].start >= m_sections[s].count) ++s;
    // From the candidate before, back through the depth blocks of its section and then through
    // the sections before it. Every depth block of a section holds the same rock blocks.
    std::uint64_t local = before - m_sections[s].start;
    for (;;) {
        const SectionBlock& b = m_sections[s];
        // The size blocks are multiples of perDepth, so the remainder is the offset inside the
        // depth block, whatever the sizes.
        const std::uint64_t depthStart = local - local % b.perDepth;
        const std::uint64_t within = local % b.perDepth;
        // In the depth block of `local`, up to it.
        for (std::size_t t = b.rock.size(); t-- > 0;) {
            const RockBlock& r = b.rock[t];
            if (r.type != rockType || r.start > within) continue;
            // Clamped to `within` so that nothing after the candidate before is returned.
            return b.start + depthStart + std::min(within, r.start + r.count - 1);
        }
        // In the depth block before it, which ends with the type's last block.
        if (depthStart > 0) {
            for (std::size_t t = b.rock.size(); t-- > 0;) {
                const RockBlock& r = b.rock[t];
                if (r.type == rockType)
                    return b.start + depthStart - b.perDepth + r.start + r.count - 1;
            }
        }
        if (s == 0) return std::nullopt;
        --s;
        // Continues from the last candidate of the previous section.
        local = m_sections[s].count - 1;
    }
}

// The ranges are kept as the generator's own copy; the order is built only when seek() needs it.
CandidateGenerator::CandidateGenerator(const ItemRanges& ranges) : m_ranges(ranges) {}

// Reads the current section and rock type values, so those must be set before the inner loops ask
// for their ranges.
const ItemRange* CandidateGenerator::rangeOf(int level) const {
    return candidateLoopRange(m_ranges, level, SectionCode(static_cast<int>(m_value[kSectionLoop])),
                              static_cast<int>(m_value[kRockTypeLoop]));
}

const CandidateOrder& CandidateGenerator::order() {
    if (!m_order) m_order.emplace(m_ranges);
    return *m_order;
}

// Sets the loops outermost first. The section (level 0) is set before the sizes and depth, and the
// rock type (level 4) before the rock value and process loops, because their ranges depend on
// those values.
bool CandidateGenerator::seek(std::uint64_t index) {
    m_started = true;
    m_sought = false;
    m_done = index >= order().size();
    if (m_done) return false;
    const LoopIndices at = order().at(index);
    // Outermost first: the section and the rock type choose the ranges of the loops inside.
    for (int level = 0; level < kLevels; ++level) {
        const auto l = static_cast<std::size_t>(level);
        const ItemRange* r = rangeOf(level);
        m_index[l] = r ? at[l] : 0;
        m_value[l] = r ? r->at(at[l]) : 0;
    }
    // Leaves m_range matching the sought values for the next() calls that follow.
    chooseRanges();
    m_position = index;
    fill(kSectionLoop);
    m_sought = true;
    return true;
}

// Builds a whole CandidateOrder on each call; walking several indices is cheaper with one
// generator and seek().
bool CandidateGenerator::candidateAt(const ItemRanges& ranges, std::uint64_t index,
                                     Candidate& out) {
    CandidateGenerator generator(ranges);
    return generator.seek(index) && generator.next(out);
}

void CandidateGenerator::chooseRanges() {
    for (int level = 0; level < kLevels; ++level)
        m_range[static_cast<std::size_t>(level)] = rangeOf(level);
}

// The cache slot is the range's offset in m_ranges.rows, so `r` must point into m_ranges. next()
// calls this only for present loops, because an absent loop has a count of 1 and never advances.
double CandidateGenerator::valueAt(int level, std::uint64_t i) {
    const ItemRange& r = *m_range[static_cast<std::size_t>(level)];
    if (r.count > kKeptValues) return r.at(i);
    std::vector<double>& kept = m_kept[static_cast<std::size_t>(&r - m_ranges.rows.data())];
    if (kept.empty()) kept = r.values();
    return kept[static_cast<std::size_t>(i)];
}

void CandidateGenerator::startLevel(int level) {
    const auto l = static_cast<std::size_t>(level);
    // The section and rock type loops always walk their own rows, and choose the ranges of the
    // loops inside them.
    const bool chooses = level == kSectionLoop || level == kRockTypeLoop;
    // m_range may still hold the ranges of the previous section or rock type, so these two loops
    // look up their own range afresh.
    const ItemRange* r = chooses ? rangeOf(level) : m_range[l];
    m_value[l] = r ? r->min : 0;
    m_index[l] = 0;
    if (chooses) chooseRanges();
}

bool CandidateGenerator::next(Candidate& out) {
    const Candidate* c = next();
    if (!c) return false;
    out = *c;
    return true;
}

// m_position grows by one with each advance, so it stays equal to the index CandidateOrder gives
// the same candidate.
const Candidate* CandidateGenerator::next() {
    if (m_done) return nullptr;
    if (m_sought) {
        m_sought = false;
        return &m_current;
    }
    if (!m_started) {
        m_started = true;
        for (int level = 0; level < kLevels; ++level) startLevel(level);
        m_position = 0;
        fill(kSectionLoop);
        return &m_current;
    }
    // Advance the innermost loop that has values left; the loops inside it start again, each
    // on the range that the new outer values select.
    for (int level = kLevels - 1; level >= 0; --level) {
        const auto l = static_cast<std::size_t>(level);
        const ItemRange* r = m_range[l];
        const std::uint64_t count = r ? r->count : 1;
        if (m_index[l] + 1 < count) {
            ++m_index[l];
            m_value[l] = valueAt(level, m_index[l]);
            if (level == kSectionLoop || level == kRockTypeLoop) chooseRanges();
            for (int inner = level + 1; inner < kLevels; ++inner) startLevel(inner);
            ++m_position;
            fill(level);
            return &m_current;
        }
    }
    // Reached only when every loop is at its last value.
    m_done = true;
    return nullptr;
}

void CandidateGenerator::fill(int changed) {
    // Only the values of the loop that advanced and of the loops inside it change; the others
    // stay as they are, texts and all.
    Candidate& c = m_current;
    const auto code = SectionCode(static_cast<int>(m_value[kSectionLoop]));
    const SectionDescription& section = DescribeCode(code);
    if (changed <= kSectionLoop) {
        c.section = code;
        c.depthUnit = m_ranges.depthUnit;
    }
    if (changed <= kSize2Loop) {
        // A square's second size is its side.
        c.size1 = m_value[kSize1Loop];
        // No second size gives 0; a second size without its own range (the square) copies the
        // first size.
        c.size2 = !section.hasSecondSize ? 0 : m_range[kSize2Loop] ? m_value[kSize2Loop] : c.size1;
        // The first size text is remade only when the first size itself moved, not when only the
        // second did.
        if (changed <= kSize1Loop) c.sizeText1 = FormatGeneral(c.size1);
        c.sizeText2 =
            section.hasSecondSize ? FormatGeneral(c.size2) : std::string(section.secondSize);
    }
    if (changed <= kDepthLoop) {
        c.depth = m_value[kDepthLoop];
        if (c.depthUnit == DepthUnit::Multiple)
            c.depthText = FormatFixed(c.depth, 10, 1) + section.depthUnit;
        else
            c.depthText = FormatGeneral(c.depth);
    }
    if (changed <= kRockTypeLoop) c.rockType = static_cast<int>(m_value[kRockTypeLoop]);
    if (changed <= kRockValueLoop) {
        c.rockValue = m_value[kRockValueLoop];
        c.rockText =
            m_rockTexts.text(c.rockValue, 0, [](double x) { return FormatFixed(x, 10, 2); });
    }
    if (changed <= kGradeLoop) c.grade = static_cast<int>(m_value[kGradeLoop]);
    // Recomputed on every call, because the process loop may come and go as the rock type changes.
    c.processIndex = m_range[kProcessLoop] ? static_cast<int>(m_value[kProcessLoop]) - 1 : 0;
    c.index = m_position;
}

}  // namespace pile
