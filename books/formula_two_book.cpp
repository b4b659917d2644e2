// The summary table and the detailed book of formula two.
//
// Soil tables are framed by a rule of hyphens as wide as their rows. Forces in kN, stresses in kPa,
// lengths and elevations in m.
#include "books/formula_two_book.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/text_width.h"

namespace pile {

namespace {

// F2, F3: 10 significant digits and 2 or 3 decimals, whatever the rounding mode.
std::string fixed2(double x) { return FormatFixed(x, 10, 2); }
std::string fixed3(double x) { return FormatFixed(x, 10, 3); }

// 100 * part / whole in percent. A zero whole (Ra when a negative side resistance cancels Qrk
// exactly) gives 0, as does a quotient too large for a double, so the book never shows a
// non-finite number.
double percentOf(double part, double whole) {
    if (whole == 0) return 0;
    // Example: part 1200 and whole 1500 give 100·1200/1500 = 80, which fixed2 prints as 80.00
    // beside the "%" unit in sections 4.8 and 4.9.
    const double percent = 100 * part / whole;
    return std::isfinite(percent) ? percent : 0;
}

// The rules of the soil tables, in hyphens.
constexpr int kDragInputRule = 42;
// Each rule is the sum of its table's cell widths and gaps. For the drag input, 2+2, 8+2, 7+3, 6+4
// and 7+1 make 42. For the side input, 2+2 for the layer, 7+2 for l_i and 8+1 for q_sik make 22. A
// column whose width or gap changes needs its rule changed with it.
constexpr int kSideInputRule = 22;
// Both side result tables add up to 32: 2+2 for the layer, then 7+2, 8+2 and 8+1.
constexpr int kSideResultRule = 32;
// Each of the eight drag tables adds up to 41: 2+5 for the layer, then 8+5, 7+6 and 7+1. The
// shapes table also gives 41: 2+9, then 24+6.
constexpr int kDragTableRule = 41;
// The limit summary block has four centred columns 8 wide with gaps 2, 2, 2 and 1, giving
// 10+10+10+9 = 39.
constexpr int kSummaryRule = 39;

// A limit that has no value is taken as 0, so the book prints 0.00 rather than leaving a blank.
double limitOrZero(const std::optional<double>& value) { return value.value_or(0); }

// Blocks are printed in the order they are added, so the order of the append calls in
// formulaTwoBook is the order of the book.
void add(BookModel& book, BookBlock block) { book.blocks.push_back(std::move(block)); }

// Callers that keep the default column 35 and width 10 line their values up. Those that pass other
// numbers, such as the 0 and 5 of the omitted 4.7 line, place them differently.
BookValue value(std::string number, std::string label, std::string text, std::string unit = {},
                int column = 35, int width = 10) {
    return {std::move(number), {std::move(label)}, std::move(text), std::move(unit), column, width};
}

// A column of a soil table: its captions, and its cells right-aligned in `width` columns
// followed by `gap` blanks.
BookColumn column(std::string caption1, std::string caption2, int width, int gap) {
    // Every soil-table column made here is right-aligned. The shapes table and the limit summary
    // build their columns directly so they can be centred.
    return {std::move(caption1), std::move(caption2), 0, width, CellAlign::Right, gap};
}

// The layer number column of every soil table: "土" over "层".
BookColumn layerColumn(std::string caption1, std::string caption2, int gap) {
    // The layer cell is always 2 wide. Only the gap changes between tables, and the rule of each
    // table counts that gap.
    return column(std::move(caption1), std::move(caption2), 2, gap);
}

// One of the nine tables of section 4.7: its columns and the grid columns they print.
struct DragTable {
    BookColumn columns[3];
    // The second caption of the layer column. Its trailing blanks differ from table to table, to
    // fit that table's captions.
    const char* layerCaption2;
    int a, b, c;  // grid columns of Grid1_Fumozhulijisuan (drag_col)
};

// clang-format off
const DragTable kDragTables[8] = {
    {{column("层底标高     ", "E_{i}(m)      ", 8, 5), column("土层厚度     ", "△z_{i}(m)    ", 7, 6), column("层顶应力", "σ_{isu}'(kPa)", 7, 1)},
     "层       ", drag_col::kBottom, drag_col::kThickness, drag_col::kSigmaTop},
    {{column("自重应力     ", "σ_{ris}'(kPa) ", 8, 5), column("层底应力     ", "σ_{isd}'(kPa)  ", 7, 6), column("平均应力", "σ_{isv}'(kPa)", 7, 1)},
     "层    ", drag_col::kSigmaSelf, drag_col::kSigmaBottom, drag_col::kSigmaMean},
    {{column("桩侧土厚     ", "l_{i}(m)    ", 8, 5), column("层顶应力     ", "σ_{ipu}'(kPa)  ", 7, 6), column("自重应力", "σ_{rip}'(kPa)", 7, 1)},
     "层       ", drag_col::kPileSide, drag_col::kPileSigmaTop, drag_col::kPileSigmaSelf},
    {{column("层底应力     ", "σ_{ipd}'(kPa)  ", 8, 5), column("平均应力     ", "σ_{ipv}'(kPa)   ", 7, 6), column("负摩阻力", "系数ξ_{ni}", 7, 1)},
     "层    ", drag_col::kPileSigmaBottom, drag_col::kPileSigmaMean, drag_col::kXi},
    {{column("顶负摩阻     ", "q_{si}^{n}_{pu}       ", 8, 5), column("底负摩阻     ", "q_{si}^{n}_{pd}      ", 7, 6), column("土层侧阻", "q_{sik}(kPa)", 7, 1)},
     "层      ", drag_col::kQsinTop, drag_col::kQsinBottom, drag_col::kQsik},
    {{column("顶计算用     ", "q_{si}^{n}_{pu}       ", 8, 5), column("底计算用     ", "q_{si}^{n}_{pd}      ", 7, 6), column("应力极值", "q_{si}^{n}_{pmax}", 7, 1)},
     "层      ", drag_col::kUsedQsinTop, drag_col::kUsedQsinBottom, drag_col::kQsinMax},
    {{column("极值初始     ", "位置y(m)     ", 8, 5), column("平均负摩     ", "阻q_{si}^{n}_{pv}       ", 7, 6), column("桩身周长", "μ(m) ", 7, 1)},
     "层     ", drag_col::kQsinMaxDepth, drag_col::kQsinMean, drag_col::kPerimeter},
    {{column("下拉荷载     ", "Q_{gi}^{n}(kN)    ", 8, 5), column("合计荷载     ", "∑Q_{gi}^{n}(kN)    ", 7, 6), column("层荷比例", "Q_{gi}^{n}/Q_{g}^{n}", 7, 1)},
     "层     ", drag_col::kQgin, drag_col::kQginSum, drag_col::kShare},
};
// clang-format on

void appendDragLoadInput(BookModel& book, const DragLoadResult& drag) {
    add(book, BookHeading{2, "2.4", "桩侧土体负摩阻力参数", {}});
    // p as entered: a negative surface load is printed although the calculation used 0.
    add(book, value({}, "地面大面积荷载p", fixed2(drag.pEntered), "kPa"));
    // The ground and pile-top elevations are printed with 3 decimals, as all elevations are.
    add(book, value({}, "地面标高E_{g}", fixed3(drag.eg), "m"));
    add(book, value({}, "桩顶标高E_{p}", fixed3(drag.ep), "m"));
    // m counts every layer in drag.layers, including the layers above the pile top.
    add(book, value({}, "考虑负摩阻力土层数m", std::to_string(drag.layers.size())));
    // The last field is the same flag that sideResultTable calls `closed`. Here it is true, so
    // this table ends with its rule.
    BookTable table{
        {layerColumn("土  ", "层    ", 2), column("层底标高  ", "E_{i}(m)  ", 8, 2),
         column("土体重度  ", "γ_{i}(kN/m^{3}) ", 7, 3), column("负摩阻力  ", "系数ξ_{ni}  ", 6, 4),
         column("土层侧阻", "q_{sik}(kPa)", 7, 1)},
        {},
        6,
        kDragInputRule,
        true};
    // Cells are copied as the grid formatted them. Nothing is rounded again here, so the book
    // shows exactly what the grid shows.
    for (const DragLoadLayerResult& layer : drag.layers) {
        const auto& cell = layer.cells;
        table.rows.push_back({cell[drag_col::kNumber], cell[drag_col::kBottom],
                              cell[drag_col::kUnitWeight], cell[drag_col::kXi],
                              cell[drag_col::kQsik]});
    }
    add(book, std::move(table));
}

void appendSideInput(BookModel& book, const SideResistanceResult& side) {
    add(book, BookHeading{2, "2.5", "桩侧土体侧阻力参数", {}});
    // n counts every layer in side.layers.
    add(book, value({}, "考虑侧阻力土层数n", std::to_string(side.layers.size())));
    BookTable table{{layerColumn("土  ", "层    ", 2), column("土层厚度  ", "l_{i}(m)  ", 7, 2),
                     column("土层侧阻", "q_{sik}(kPa)", 8, 1)},
                    {},
                    6,
                    kSideInputRule,
                    true};
    for (const SideLayerResult& layer : side.layers) {
        const auto& cell = layer.cells;
        table.rows.push_back(
            {cell[side_col::kNumber], cell[side_col::kThickness], cell[side_col::kQsik]});
    }
    add(book, std::move(table));
}

// A side-resistance result table: the layer number and three grid columns a, b, c.
BookTable sideResultTable(const SideResistanceResult& side, std::vector<BookColumn> columns, int a,
                          int b, int c, bool closed) {
    // Every table built here uses the 32-hyphen rule. Only whether it is closed depends on the
    // caller.
    BookTable table{std::move(columns), {}, 6, kSideResultRule, closed};
    for (const SideLayerResult& layer : side.layers) {
        const auto& cell = layer.cells;
        // a, b and c are side_col indexes passed by appendSideResistance. The layer number always
        // comes first.
        table.rows.push_back({cell[side_col::kNumber], cell[static_cast<size_t>(a)],
                              cell[static_cast<size_t>(b)], cell[static_cast<size_t>(c)]});
    }
    return table;
}

// The part of a layer's pile-side part, up from its bottom, where the friction used stays at
// its cap: y (qsinMaxDepth) is where it is first reached, measured from the layer top.
double cappedLength(const DragLoadLayerResult& layer) {
    // Example: a layer 5 m thick with y = 2 m and 4 m of pile side gives clamp(5−2, 0, 4) = 3 m.
    // With y past the thickness the result is 0. Where 5−y exceeds the pile side, the result is
    // cut to the pile side.
    switch (layer.shape) {
        case StressShape::Rectangle:
            // In a rectangle the friction is at its cap over the whole pile-side part.
            return layer.pileSide;
        case StressShape::TrapezoidRectangle:
        case StressShape::TriangleRectangle:
            return std::clamp(layer.thickness - layer.qsinMaxDepth, 0.0, layer.pileSide);
        case StressShape::Trapezoid:
        // The trapezoid, triangle and none shapes have no stretch at the cap, so they get 0.
        case StressShape::Triangle:
        case StressShape::None:
            break;
    }
    return 0;
}

}  // namespace

BookSoilFigure soilFigure(const DragLoadResult& drag, double socket,
                          const std::string& socketText) {
    BookSoilFigure figure;
    figure.eg = drag.eg;
    figure.ep = drag.ep;
    figure.egText = fixed3(drag.eg);
    figure.epText = fixed3(drag.ep);
    figure.socket = socket;
    figure.socketText = socketText;
    // The layers are chained from the ground down. The first top is E_g, and each later top is the
    // bottom of the layer before it.
    double top = drag.eg;
    for (const DragLoadLayerResult& layer : drag.layers) {
        BookSoilLayer soil;
        soil.number = layer.cells[drag_col::kNumber];
        soil.top = top;
        soil.bottom = layer.bottom;
        soil.bottomText = layer.cells[drag_col::kBottom];
        // Layers in the NoPile state are still drawn, but without the pile.
        soil.pile = layer.state != LayerPileState::NoPile;
        // Example: E_g = 10.000 and E_p = 8.500 give the first layer a pile top of 8.5. Layers
        // whose top lies below E_p keep their own top.
        soil.pileTop = std::min(top, drag.ep);
        soil.qTop = layer.usedQsinTop;
        soil.qBottom = layer.usedQsinBottom;
        soil.shape = layer.cells[drag_col::kShape];
        soil.cappedLength = cappedLength(layer);
        figure.layers.push_back(std::move(soil));
        top = layer.bottom;
    }
    return figure;
}

const SummaryTableLayout& formulaTwoTableLayout() {
    using S = const SummaryRowSource&;
    // The layout is built once, on the first call, and shared by the summary rows and by
    // formulaTwoBook's summary.
    static const SummaryTableLayout layout = [] {
        // The formula-one columns come first, so a formula-two row is a formula-one row with three
        // cells added: Qgn, [Nk] and [N].
        std::vector<SummaryColumn> columns = formulaOneColumns();
        // clang-format off
        columns.insert(columns.end(), {
            {"下拉荷载  ", " Qgn(kN)  ", [](S s) { return roundedCell(QgnText(limitOrZero(s.result.Qgn), s.mode, ShownOn::Book), s.mode, 2); }},
            {"标准荷载  ", "限值[Nk]  ", [](S s) { return roundedCell(NkLimitText(limitOrZero(s.result.NkLimit), s.mode, ShownOn::Book), s.mode, 2); }},
            {"设计荷载  ", "限值 [N]  ", [](S s) { return roundedCell(NLimitText(limitOrZero(s.result.NLimit), s.mode, ShownOn::Book), s.mode, 2); }},
        });
        // clang-format on
        return makeTableLayout(std::move(columns));
    }();
    return layout;
}

std::vector<std::string> formulaTwoSummaryRowCells(const PileInput& input, const FormulaTwoRun& run,
                                                   RoundingMode mode, int n) {
    // This uses the same layout and source as formulaTwoSummaryRow, so the spreadsheet cells and
    // the printed row agree.
    return tableRowCells(formulaTwoTableLayout(), {input, run.result.pile, mode, n});
}

std::string formulaTwoSummaryRow(const PileInput& input, const FormulaTwoRun& run,
                                 RoundingMode mode, int n) {
    return tableRow(formulaTwoTableLayout(), {input, run.result.pile, mode, n});
}

void appendSoilInputData(BookModel& book, const FormulaTwoRun& run) {
    // Sections 2.4 and 2.5 are always present, either with their data or as a one-line heading
    // saying the item is not considered.
    if (run.drag) {
        appendDragLoadInput(book, *run.drag);
    } else {
        add(book, BookHeading{2, "2.4", "桩侧土负摩阻力不考虑。", {}});
    }
    if (run.side) {
        appendSideInput(book, *run.side);
    } else {
        add(book, BookHeading{2, "2.5", "桩侧土体侧阻力不考虑。", {}});
    }
}

void appendLoadLimitFormulas(BookModel& book, const FormulaTwoRun& run) {
    // N_k ≤ R_a is printed for every pile. The drag-load formulas follow only when negative
    // friction is computed.
    add(book, BookFormula{"N_{k}≤R_{a}", "5.4.2-1", 14, 36, {}, {}, 0, 0});
    if (!run.drag) return;
    add(book, BookFormula{"Q_{g}^{n}+N_{k}≤1.5R_{a}", "5.4.2-2", 14, 36, {}, {}, 0, 0});
    // The limits of a sum stand on lines of their own, above and below its sign.
    add(book, BookFormula{"Q_{g}^{n}=μ∑q_{si}^{n}.l_{i}", "5.4.3-1", 14, 35, "n", "i=1", 20, 45});
    add(book, BookFormula{"q_{si}^{n}=ξ_{ni}.σ_{i}'", "5.4.3-2", 14, 34, {}, {}, 0, 0});
    add(book, BookFormula{"σ_{i}'=p+σ_{ri}'", {}, 14, 43, {}, {}, 0, 0});
    add(book,
        BookFormula{"σ_{ri}'=∑γ_{e}.△z_{e}+(1/2)γ_{i}.△z_{i}", {}, 6, 42, "i-1", "e=1", 12, 45});
}

void appendSideResistance(BookModel& book, const FormulaTwoRun& run) {
    // Without side resistance, section 4.4 is left to appendSoilResistanceOmitted.
    if (!run.side) {
        appendSoilResistanceOmitted(book);
        return;
    }
    const SideResistanceResult& side = *run.side;
    add(book, BookHeading{2, "4.4", "桩侧土侧阻力", {}});
    // The first table is open, so the second table, with its 32-hyphen rule, continues under it as
    // one frame.
    add(book,
        sideResultTable(
            side,
            {layerColumn("土  ", "层    ", 2), column("土层厚度  ", "l_{i}(m)   ", 7, 2),
             column("土层侧阻  ", "q_{sik}(kPa)   ", 8, 2), column("桩身周长", "μ(m) ", 8, 1)},
            side_col::kThickness, side_col::kQsik, side_col::kPerimeter, false));
    add(book,
        sideResultTable(
            side,
            {layerColumn("土  ", "层  ", 2), column("分层侧阻  ", "Q_{sik}(kN)   ", 7, 2),
             column("合计侧阻  ", "∑Q_{sik}   ", 8, 2), column("侧阻比例", "Q_{sik}/Q_{sk}", 8, 1)},
            side_col::kResistance, side_col::kResistanceSum, side_col::kShare, true));
    // Qsk as it entered Quk: the 2-decimal total of the grid.
    add(book, value({}, "土的总极限侧阻力标准值Q_{sk}", fixed2(run.result.pile.Qsk), "kN"));
}

void appendNegativeFriction(BookModel& book, const FormulaTwoRun& run) {
    if (!run.drag) {
        // Without negative friction, 4.7 is a single line whose value is the fixed text 0.00.
        add(book, value("4.7", "桩侧土体引起的下拉荷载Q_{g}^{n}(不考虑)", "0.00", "kN", 0, 5));
        return;
    }
    const DragLoadResult& drag = *run.drag;
    const PileResult& result = run.result.pile;
    add(book, BookHeading{2, "4.7", "桩侧土负摩阻力", {}});
    // Every layer is listed, those above the pile top ("-" in their pile-side cells) included.
    for (const DragTable& spec : kDragTables) {
        BookTable table{{layerColumn("土     ", spec.layerCaption2, 5), spec.columns[0],
                         spec.columns[1], spec.columns[2]},
                        {},
                        6,
                        kDragTableRule,
                        false};
        // Every table takes drag.layers in the same order, so a row means the same layer across
        // all eight tables.
        for (const DragLoadLayerResult& layer : drag.layers) {
            const auto& cell = layer.cells;
            table.rows.push_back({cell[drag_col::kNumber], cell[static_cast<size_t>(spec.a)],
                                  cell[static_cast<size_t>(spec.b)],
                                  cell[static_cast<size_t>(spec.c)]});
        }
        add(book, std::move(table));
    }
    // The shapes table closes section 4.7's run of open tables with the same 41-hyphen rule.
    BookTable shapes{{layerColumn("土         ", "层            ", 9),
                      {"计算下拉荷载采用的桩侧土      ", "负摩阻应力分布图形         ", 0, 24,
                       CellAlign::Centre, 6}},
                     {},
                     6,
                     kDragTableRule,
                     true};
    for (const DragLoadLayerResult& layer : drag.layers)
        shapes.rows.push_back({layer.cells[drag_col::kNumber], layer.cells[drag_col::kShape]});
    add(book, std::move(shapes));

    const double qgn = limitOrZero(result.Qgn);
    const double nk = limitOrZero(result.NkLimit);
    const double nLimit = limitOrZero(result.NLimit);
    add(book, value({}, "桩侧土体引起的下拉荷载Q_{g}^{n}", fixed2(qgn), "kN"));
    add(book, value("4.8", "单桩竖向荷载标准值限值[N_{k}]", fixed2(nk), "kN"));
    // Example: [N_k] = 1200 and R_a = 1500 print 80.00 %.
    add(book, value({}, "限值与承载力特征值比[N_{k}]/R_{a}", fixed2(percentOf(nk, result.Ra)), "%",
                    35, 9));
    // γ_0 is the fixed text 1.0. It is not taken from the input.
    add(book, value("4.9", "结构重要性系数γ_{0}", "1.0", {}, 0, 21));
    add(book, value({}, "单桩竖向荷载设计值限值[N]", fixed2(nLimit), "kN"));
    add(book, value({}, "限值与桩身承载力设计值比[N]/R_{c}", fixed2(percentOf(nLimit, result.Rc)),
                    "%", 0, 7));
}

void appendLimitSummaryBlock(BookModel& book, const FormulaTwoRun& run, RoundingMode mode) {
    const PileResult& result = run.result.pile;
    const auto centred = [](std::string caption1, std::string caption2, int gap) {
        return BookColumn{std::move(caption1), std::move(caption2), 0, 8, CellAlign::Centre, gap};
    };
    BookTable table{
        {centred("下拉荷载  ", " Q_{g}^{n}(kN)  ", 2), centred("标准荷载  ", "限值[N_{k}]  ", 2),
         centred("设计荷载  ", "限值 [N]  ", 2), centred("竖向荷载 ", "限值判定 ", 1)},
        {},
        6,
        kSummaryRule,
        false};
    // These cells use the same text functions as the summary-table columns, but without
    // roundedCell. The fourth cell is the verdict of the run.
    table.rows.push_back({QgnText(limitOrZero(result.Qgn), mode, ShownOn::Book),
                          NkLimitText(limitOrZero(result.NkLimit), mode, ShownOn::Book),
                          NLimitText(limitOrZero(result.NLimit), mode, ShownOn::Book),
                          limitVerdictText(run.result.verdict)});
    add(book, std::move(table));
}

BookModel formulaTwoBook(const PileInput& input, const FormulaTwoRun& run,
                         const std::string& rockClassName, RoundingMode mode, int n,
                         const std::string& timeText) {
    const PileResult& result = run.result.pile;
    BookModel book;
    appendBookTitle(book, n);
    appendInputData(book, input);
    appendSoilInputData(book, run);
    appendFormulas(book, input);
    appendLoadLimitFormulas(book, run);
    appendShaftFormula(book);
    appendRockResistance(book, input, result, rockClassName);
    appendSideResistance(book, run);
    appendUltimateCapacity(book, result);
    appendShaftCapacity(book, input, result);
    appendNegativeFriction(book, run);
    // The drawing of the pile in its soil follows the soil sections (typeset books only).
    if (run.drag)
        add(book, soilFigure(*run.drag, input.hr / 1000,
                             input.depthText + (input.depthIsMultiple ? "" : " mm")));
    // The general summary blocks come before this formula's limit block, and the closing comes
    // last.
    appendSummaryBlocks(book, input, result, mode, n);
    appendLimitSummaryBlock(book, run, mode);
    appendBookClosing(book, timeText);
    return book;
}

BookLines formulaTwoBookLines(const PileInput& input, const FormulaTwoRun& run,
                              const std::string& rockClassName, RoundingMode mode, int n,
                              const std::string& timeText) {
    // This renders the same model that formulaTwoBook builds, so the text lines and the typeset
    // book hold the same sections.
    return bookTextLines(formulaTwoBook(input, run, rockClassName, mode, n, timeText));
}

}  // namespace pile
