// Soil texts that are not numbers: refused with their field's message instead of being read as
// 0 or as their first digits, on either soil screen and in the formula-two computation.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "soil/formula_two.h"

namespace pile {
namespace {

// A 250 x 250 square has a perimeter of exactly 1 m.
const PileSection kUnitSquare{SectionType::Rectangle, "250", "250"};

// Puts the given layers on the unit-square pile, so each case differs only in its layers. With a 1
// m perimeter, the passing cases' "Qsk=100.00kN" is 2.5 m × 40 × 1 m.
SideResistanceInput side(std::vector<SideLayer> layers) {
    SideResistanceInput in;
    in.pile = kUnitSquare;
    in.layers = std::move(layers);
    return in;
}

// All text checks run before any value check. In "a text error before a negative value", layer 1's
// -1 is a number, so layer 2's bad qsik is reported even though layer 1 comes first. A text is
// also refused once it passes 32 characters, even when the extra characters are blanks, while
// empty or blank texts count as 0.
TEST(SoilTexts, SideResistance) {
    const struct {
        const char* name;
        std::vector<SideLayer> layers;
        const char* error;  // "" when the texts are numbers
        const char* qsk;    // the label when computed
    } cases[] = {
        {"decimal comma in li", {{"2,5", "40"}}, "第1层土厚度错", ""},
        {"full-width comma", {{"2，5", "40"}}, "第1层土厚度错", ""},
        {"qsik in words", {{"2", "四十六"}}, "第1层土侧阻力错", ""},
        {"letters", {{"abc", "40"}}, "第1层土厚度错", ""},
        {"a sign alone", {{"2", "-"}}, "第1层土侧阻力错", ""},
        {"overflow", {{"1e999", "40"}}, "第1层土厚度错", ""},
        {"layer by layer: layer 1 qsik before layer 2 li",
         {{"2", "x"}, {"y", "40"}},
         "第1层土侧阻力错",
         ""},
        {"the first bad layer", {{"2", "40"}, {"3", "40"}, {"1,5", "40"}}, "第3层土厚度错", ""},
        {"a text error before a negative value",
         {{"-1", "40"}, {"2", "1,5"}},
         "第2层土侧阻力错",
         ""},
        {"blank as thousands separator", {{"2", "4 0"}}, "第1层土侧阻力错", ""},
        {"full-width blank as separator", {{"2\u30005", "40"}}, "第1层土厚度错", ""},
        {"tab as separator", {{"2\t5", "40"}}, "第1层土厚度错", ""},
        {"underscore as separator", {{"2_5", "40"}}, "第1层土厚度错", ""},
        {"apostrophe as separator", {{"2", "1'040"}}, "第1层土侧阻力错", ""},
        {"right quotation mark as separator", {{"2", "1\u2019040"}}, "第1层土侧阻力错", ""},
        {"noncharacter after the number", {{"2.5\uFFFE", "40"}}, "第1层土厚度错", ""},
        {"line break after the number", {{"2.5", "40\n"}}, "第1层土侧阻力错", ""},
        {"33 characters", {{"2.5" + std::string(30, ' '), "40"}}, "第1层土厚度错", ""},
        {"32 characters", {{"2.5" + std::string(29, ' '), "40"}}, "", "Qsk=100.00kN"},
        {"a unit after a blank", {{"2.5 m", "40\u3000kPa"}}, "", "Qsk=100.00kN"},
        {"empty and blank are 0", {{"", "40"}, {"2", "  "}}, "", "Qsk=0.00kN"},
        {"a unit after the number", {{"2.5m", "40kPa"}}, "", "Qsk=100.00kN"},
        {"a comma not before a digit", {{"2.5,", "40"}}, "", "Qsk=100.00kN"},
        {"blanks before the number", {{"  2.5", "\t40"}}, "", "Qsk=100.00kN"},
    };
    // Each case is reported under its name through SCOPED_TRACE, so a failure names the text that
    // caused it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SideResistanceResult r = ComputeSideResistance(side(c.layers));
        EXPECT_EQ(r.inputError, c.error);
        // The result keeps one row per typed layer even when refused. This is an ASSERT because
        // the next lines read layers[0]; a failure here ends the whole test, not just this case.
        ASSERT_EQ(r.layers.size(), c.layers.size());
        // A non-empty expected message means the case must be refused.
        if (*c.error) {
            EXPECT_EQ(r.message, c.error);
            EXPECT_EQ(r.messageColour, TextColour::Red);
            EXPECT_EQ(r.qskLabel, "");
            EXPECT_EQ(r.Qsk, 0);
            EXPECT_FALSE(r.revealInputMessageLabel);
            // The typed texts stay; nothing computed is shown.
            EXPECT_EQ(r.layers[0].cells[side_col::kThickness], c.layers[0].thickness);
            // Every column from the perimeter to the last holds computed values. On refusal they
            // must all be blank, and the streamed k names the failing column.
            for (int k = side_col::kPerimeter; k < kSideGridColumns; ++k)
                EXPECT_EQ(r.layers[0].cells[k], "") << k;
        } else {
            EXPECT_EQ(r.qskLabel, c.qsk);
        }
    }
}

TEST(SoilTexts, DragLoad) {
    // Layer bottoms -10 and then -20 descend, so the unchanged input passes the layer checks and
    // only the edited text can be refused.
    const SoilLayer good{"", "-10", "17", "0.3", "25"};
    // Writes text into one of seven fields. Cells 0 to 2 are the screen-wide p, Eg and Ep, so the
    // layer argument matters only for cells 3 to 6. For example, with(1, 4, "19,8") changes the
    // second layer's gamma.
    const auto with = [&good](int layer, int cell, std::string text) {
        DragLoadInput in;
        in.pile = kUnitSquare;
        in.layers = {good, SoilLayer{"", "-20", "18", "0.3", "30"}};
        SoilLayer& l = in.layers[static_cast<size_t>(layer)];
        // The pointer order is the screen order, which the ordering checks after the loop rely on.
        std::string* cells[] = {&in.p, &in.eg, &in.ep, &l.bottom, &l.unitWeight, &l.xi, &l.qsik};
        *cells[cell] = std::move(text);
        return in;
    };
    const struct {
        const char* name;
        DragLoadInput input;
        const char* error;
    } cases[] = {
        {"p", with(0, 0, "abc"), "地面大面积荷载数据有错"},
        {"Eg with a decimal comma", with(0, 1, "-0,3"), "地面标高数据有错"},
        {"Ep", with(0, 2, "一"), "桩顶标高数据有错"},
        {"Ei", with(1, 3, "-20,5"), "第2层层底标高数据有错"},
        {"gamma", with(1, 4, "19,8"), "第2层土重度数据有错"},
        {"xi", with(0, 5, "0,35"), "第1层土负摩阻力系数数据有错"},
        {"qsik", with(1, 6, "四十六"), "第2层土侧阻力数据有错"},
        {"p with a thousands separator", with(0, 0, "1 000"), "地面大面积荷载数据有错"},
        {"Eg with a noncharacter", with(0, 1, "0\uFFFF"), "地面标高数据有错"},
        {"Ep of 33 characters", with(0, 2, "0" + std::string(32, ' ')), "桩顶标高数据有错"},
        {"Ei of 33 characters", with(1, 3, "-20" + std::string(30, 'm')), "第2层层底标高数据有错"},
        {"gamma with an apostrophe", with(0, 4, "1'7"), "第1层土重度数据有错"},
        {"a blank p is 0", with(0, 0, " "), ""},
        {"a unit after gamma", with(0, 4, "17kN/m3"), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const DragLoadResult r = ComputeDragLoad(c.input);
        EXPECT_EQ(r.inputError, c.error);
        // Both layer rows are returned whether or not the input is refused.
        EXPECT_EQ(r.layers.size(), 2u);
        if (*c.error) {
            EXPECT_EQ(r.message, c.error);
            // A refusal yields exactly one message: the first bad field, with nothing computed
            // added.
            EXPECT_EQ(r.messages, std::vector<std::string>{c.error});
            EXPECT_EQ(r.qgnLabel, "");
            EXPECT_EQ(r.Qgn, 0);
            for (size_t i = 0; i < r.layers.size(); ++i) {
                const auto& cells = r.layers[i].cells;
                // Each row's unit-weight cell echoes the typed text rather than a parsed number.
                EXPECT_EQ(cells[drag_col::kUnitWeight], c.input.layers[i].unitWeight);
                for (int k = drag_col::kPerimeter; k < kDragGridColumns; ++k)
                    EXPECT_EQ(cells[k], "") << k;
            }
        } else {
            // A passing input must produce a drag-load label.
            EXPECT_FALSE(r.qgnLabel.empty());
        }
    }
    // The screen's order: p, Eg, Ep, then layer by layer Ei, gamma, xi, qsik.
    DragLoadInput in = with(0, 6, "x");
    // Layer 1's bad qsik still wins over layer 2's bad bottom, because layers are checked in
    // order.
    in.layers[1].bottom = "y";
    EXPECT_EQ(ComputeDragLoad(in).inputError, "第1层土侧阻力数据有错");
    // A bad Ep now outranks every layer field, because p, Eg and Ep are checked first.
    in.ep = "z";
    EXPECT_EQ(ComputeDragLoad(in).inputError, "桩顶标高数据有错");
    // Layer 1's bad gamma comes after Ep, so the message stays on Ep.
    in.layers[0].unitWeight = "w";
    EXPECT_EQ(ComputeDragLoad(in).inputError, "桩顶标高数据有错");
}

// The default pile of the input screen.
PileResult defaultPile() {
    // Default input texts give the screen's default pile. std::get throws if either step returns
    // its other alternative, which stops this test.
    InputTexts texts;
    const auto input = ReadPileInput(texts);
    return std::get<PileResult>(ComputePile(std::get<PileInput>(input)));
}

// The formula-two computation refuses the pile: the side screen first (its texts, then its
// layers), then the drag screen (its texts, then its layers), each only when ticked.
TEST(SoilTexts, FormulaTwoRefusesThePile) {
    // badText fails its text check because of the comma. negative is a valid number but is refused
    // by the later layer check.
    const SideLayer badText{"2,5", "40"}, negative{"-1", "40"};
    const SoilLayer above{"", "5", "17", "0.3", "25"};  // bottom above Eg = 0
    // A decimal comma makes this layer's xi text fail.
    const SoilLayer xiText{"", "-10", "17", "0,35", "25"};
    const struct {
        const char* name;
        bool dragTicked, sideTicked;
        std::vector<SideLayer> side;
        std::vector<SoilLayer> drag;
        const char* message;  // "" when computed
        const char* field;
    } cases[] = {
        {"side text", true, true, {badText}, {xiText}, "第1层土厚度错", "side"},
        {"side negative before drag text",
         true,
         true,
         {negative},
         {xiText},
         "第1层土厚度错",
         "side"},
        {"drag texts before drag layers",
         true,
         true,
         {{"2", "40"}},
         {above, xiText},
         "第2层土负摩阻力系数数据有错",
         "drag"},
        {"drag layers",
         true,
         true,
         {{"2", "40"}},
         {above},
         "第1层层底标高高于上一层底标高",
         "drag"},
        {"drag text",
         true,
         true,
         {{"2", "40"}},
         {xiText, above},
         "第1层土负摩阻力系数数据有错",
         "drag"},
        {"side unticked", true, false, {badText}, {SoilLayer{}}, "", ""},
        {"drag unticked", false, true, {{"2", "40"}}, {xiText}, "", ""},
    };
    // The cases show the order. A side layer error outranks a drag text error. Drag texts outrank
    // drag layers, even when the bad text is in layer 2 and the bad layer is layer 1. An unticked
    // screen is not checked at all, even with bad texts or an empty layer.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FormulaTwoSoil soil;
        soil.dragLoad = c.dragTicked;
        soil.sideResistance = c.sideTicked;
        soil.side.layers = c.side;
        soil.drag.layers = c.drag;
        // Eg and Ep are fixed at 0, so the layer "above", with its bottom at 5, lies above the
        // ground and fails the drag layer check.
        soil.drag.eg = "0";
        soil.drag.ep = "0";
        const FormulaTwoRun run =
            computeFormulaTwo(defaultPile(), kUnitSquare, soil, RoundingMode::Units);
        // A refusal names the message, which screen it came from, and the soil-layer kind.
        if (*c.message) {
            ASSERT_TRUE(run.refusal);
            EXPECT_EQ(run.refusal->message, c.message);
            EXPECT_EQ(run.refusal->field, c.field);
            EXPECT_EQ(run.refusal->kind, RefusalKind::SoilLayer);
        } else {
            // With no expected message, the pile must be computed with no refusal.
            EXPECT_FALSE(run.refusal);
        }
    }
}

}  // namespace
}  // namespace pile
