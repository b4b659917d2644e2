// The pile-in-soil figure read back from its shapes: the layers in order and to one scale, the
// socket to the same scale, every friction diagram with the cap beginning at its depth, labels
// clear of each other, and nothing outside the frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "books/formula_two_book.h"
#include "figures/soil_figure.h"
#include "soil/drag_load.h"

namespace pile::figures {
namespace {

constexpr double kWidth = 512;
constexpr double kHeight = 373;

SoilLayer layer(std::string bottom, std::string gamma, std::string xi, std::string qsik) {
    return SoilLayer{"", std::move(bottom), std::move(gamma), std::move(xi), std::move(qsik)};
}

// The book's figure of these layers (circle d = 1000 mm) with a socket `socket` m deep.
BookSoilFigure computed(std::string p, std::string eg, std::string ep,
                        std::vector<SoilLayer> layers, double socket = 1) {
    DragLoadInput in;
    in.p = std::move(p);
    in.eg = std::move(eg);
    in.ep = std::move(ep);
    in.layers = std::move(layers);
    const DragLoadResult drag = ComputeDragLoad(in);
    EXPECT_EQ(drag.inputError, "");
    return soilFigure(drag, socket, "socket");
}

template <class T>
std::vector<const T*> all(const Figure& figure, Part part) {
    std::vector<const T*> found;
    for (const Shape& shape : figure.shapes)
        if (const T* s = std::get_if<T>(&shape); s && s->tag.part == part) found.push_back(s);
    return found;
}

template <class T>
const T* find(const Figure& figure, Part part, int index = -1) {
    for (const T* s : all<T>(figure, part))
        if (s->tag.index == index) return s;
    return nullptr;
}

// The figure's scales read from its own shapes: elevations from the first layer's top and the
// last layer's bottom, q from the axis q = 0 and the bar of the largest value.
struct Scales {
    double yOfZero = 0, perMetre = 0;  // y = yOfZero - perMetre * elevation
    double base = 0, perKPa = 0;       // x = base + perKPa * q

    double elevation(double y) const { return (yOfZero - y) / perMetre; }
    double q(double x) const { return (x - base) / perKPa; }
};

Scales scalesOf(const Figure& figure, const BookSoilFigure& soil) {
    Scales s;
    const int last = int(soil.layers.size()) - 1;
    const auto* first = find<Polygon>(figure, Part::Soil, 0);
    const auto* bottom = find<Polyline>(figure, Part::LayerBottom, last);
    EXPECT_TRUE(first && bottom);
    if (!first || !bottom) return s;
    const double top = soil.layers.front().top;
    s.perMetre = (bottom->points[0].y - first->points[0].y) / (top - soil.layers.back().bottom);
    s.yOfZero = first->points[0].y + s.perMetre * top;
    const auto* axis = find<Polyline>(figure, Part::DiagramAxis);
    const auto bar = all<Polyline>(figure, Part::DiagramScale);
    const auto value = all<Text>(figure, Part::DiagramScale);
    EXPECT_TRUE(axis && bar.size() == 1 && value.size() == 1);
    if (!axis || bar.size() != 1 || value.size() != 1) return s;
    s.base = axis->points[0].x;
    s.perKPa = (bar[0]->points[2].x - s.base) / std::stod(value[0]->text);
    return s;
}

struct QAt {
    double q, elevation;
};

// The diagram of every layer, as (q, elevation) corners from the top of its pile-side part
// round by its outer edge and its bottom back to the axis.
TEST(SoilFigure, EveryDiagramShapeWithItsCapAtItsDepth) {
    struct Case {
        const char* name;
        BookSoilFigure figure;
        std::vector<std::string> shapes;
        std::vector<std::vector<QAt>> diagrams;  // per layer; empty for a layer without pile
    };
    // xi = 0.25 and gamma = 20: the friction grows 5 kPa a metre.
    const Case cases[] = {
        {"triangle then triangle and rectangle, p = 0",
         computed("0", "0", "0", {layer("-2", "20", "0.25", "100")}),
         {"三角形"},
         {{{0, 0}, {10, -2}, {0, -2}}}},
        {"from the ground down: every other shape",
         computed("0", "0", "0",
                  {layer("-3", "20", "0.25", "5"), layer("-4", "20", "0.25", "10"),
                   layer("-5", "20", "0.25", "100"), layer("-13", "20", "0.25", "30")}),
         {"三角形+矩形", "矩形", "梯形", "梯形+矩形"},
         {{{0, 0}, {5, -1}, {5, -3}, {0, -3}},
          {{0, -3}, {10, -3}, {10, -4}, {0, -4}},
          {{0, -4}, {20, -4}, {25, -5}, {0, -5}},
          {{0, -5}, {25, -5}, {30, -6}, {30, -13}, {0, -13}}}},
        // The pile top 1 m into a layer from -1 to -9 m: 1 m of slope from 15 to the cap of
        // 20 kPa, then 6 m at 20 kPa (y = 2.00 m in the book's table, from the layer top).
        {"a capped pile-top layer",
         computed("20", "0", "-2",
                  {layer("-1", "20", "0.25", "20"), layer("-9", "20", "0.25", "20"),
                   layer("-10", "20", "0.25", "100")}),
         {"-", "梯形+矩形", "梯形"},
         {{},
          {{0, -2}, {15, -2}, {20, -3}, {20, -9}, {0, -9}},
          {{0, -9}, {50, -9}, {55, -10}, {0, -10}}}},
        {"capped exactly at the bottom: a trapezoid",
         computed("0", "0", "0",
                  {layer("-1", "20", "0.25", "100"), layer("-2", "20", "0.25", "10")}),
         {"三角形", "梯形"},
         {{{0, 0}, {5, -1}, {0, -1}}, {{0, -1}, {5, -1}, {10, -2}, {0, -2}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Figure figure = pileInSoilFigure(c.figure, kWidth, kHeight);
        std::vector<std::string> shapes;
        for (const BookSoilLayer& l : c.figure.layers) shapes.push_back(l.shape);
        EXPECT_EQ(shapes, c.shapes);
        const Scales scales = scalesOf(figure, c.figure);
        for (size_t i = 0; i < c.diagrams.size(); ++i) {
            SCOPED_TRACE("layer " + std::to_string(i + 1));
            const auto* diagram = find<Polygon>(figure, Part::Diagram, int(i));
            if (c.diagrams[i].empty()) {
                EXPECT_EQ(diagram, nullptr);
                continue;
            }
            ASSERT_NE(diagram, nullptr);
            ASSERT_EQ(diagram->points.size(), c.diagrams[i].size());
            for (size_t k = 0; k < diagram->points.size(); ++k) {
                EXPECT_NEAR(scales.q(diagram->points[k].x), c.diagrams[i][k].q, 1e-9) << k;
                EXPECT_NEAR(scales.elevation(diagram->points[k].y), c.diagrams[i][k].elevation,
                            1e-9)
                    << k;
            }
            const auto* name = find<Text>(figure, Part::ShapeName, int(i));
            ASSERT_NE(name, nullptr);
            EXPECT_EQ(name->text, c.shapes[i]);
        }
    }
}

// The layers top to bottom in their order, each layer's area between its top and bottom on one
// scale, and the socket below the lowest layer to that scale whatever its depth.
TEST(SoilFigure, LayersAndSocketToOneScale) {
    struct Case {
        const char* name;
        double socket;
    };
    const Case cases[] = {{"1 m socket", 1}, {"0.3 m socket", 0.3}, {"deep socket, 40 m", 40}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const BookSoilFigure soil =
            computed("10", "0.5", "-0.5",
                     {layer("-1", "18", "0.3", "20"), layer("-4.5", "18", "0.3", "20"),
                      layer("-5", "18", "0.3", "20"), layer("-12", "19", "0.3", "40")},
                     c.socket);
        const Figure figure = pileInSoilFigure(soil, kWidth, kHeight);
        const Scales scales = scalesOf(figure, soil);
        ASSERT_GT(scales.perMetre, 0);

        const auto areas = all<Polygon>(figure, Part::Soil);
        ASSERT_EQ(areas.size(), soil.layers.size());
        for (size_t i = 0; i < areas.size(); ++i) {
            EXPECT_EQ(areas[i]->tag.index, int(i));
            EXPECT_NEAR(scales.elevation(areas[i]->points[0].y), soil.layers[i].top, 1e-9);
            EXPECT_NEAR(scales.elevation(areas[i]->points[2].y), soil.layers[i].bottom, 1e-9);
        }
        const auto labels = all<Text>(figure, Part::Elevation);
        ASSERT_EQ(labels.size(), soil.layers.size());
        for (size_t i = 0; i < labels.size(); ++i) {
            EXPECT_EQ(labels[i]->text,
                      "E" + soil.layers[i].number + "=" + soil.layers[i].bottomText);
            if (i > 0) {
                EXPECT_GT(labels[i]->anchor.y, labels[i - 1]->anchor.y);
            }
        }

        // The rock begins below the lowest layer; the pile runs from Ep to the socket's foot.
        const auto* rock = find<Polygon>(figure, Part::Rock);
        const auto* pile = find<Polygon>(figure, Part::Pile);
        const auto* socket = find<Dimension>(figure, Part::Socket);
        ASSERT_TRUE(rock && pile && socket);
        EXPECT_NEAR(scales.elevation(rock->points[0].y), -12, 1e-9);
        EXPECT_NEAR(scales.elevation(pile->points[0].y), -0.5, 1e-9);
        EXPECT_NEAR(scales.elevation(pile->points[2].y), -12 - c.socket, 1e-9);
        EXPECT_NEAR(scales.elevation(socket->from.y), -12, 1e-9);
        EXPECT_NEAR(scales.elevation(socket->to.y), -12 - c.socket, 1e-9);
        EXPECT_EQ(socket->label.text, "嵌岩 hr=socket");
        // Rock is left below the foot, and the ground and Eg are drawn at Eg.
        EXPECT_GT(rock->points[2].y - pile->points[2].y, 2 * 8 * kLineSpacing - 1e-9);
        const auto ground = all<Polyline>(figure, Part::Ground);
        ASSERT_EQ(ground.size(), 1u);
        EXPECT_NEAR(scales.elevation(ground[0]->points[0].y), 0.5, 1e-9);
    }
}

// Every shape of every figure stands inside the frame: points, text anchors and the room their
// texts may take.
TEST(SoilFigure, EveryShapeInsideTheFrame) {
    // Every third layer 5 cm thin.
    std::vector<SoilLayer> twenty;
    double bottom = 0;
    for (int i = 1; i <= 20; ++i) {
        bottom -= i % 3 == 0 ? 0.05 : 1.0;
        twenty.push_back(layer(std::to_string(bottom), "18", "0.3", std::to_string(5 * i)));
    }
    BookSoilFigure rock;
    rock.rockText = "软岩";
    rock.diameter = 1;
    rock.diameterText = "d=1000 mm";
    rock.socket = 100;
    rock.socketText = "100.0d";
    const struct {
        const char* name;
        BookSoilFigure figure;
    } cases[] = {
        {"twenty layers, some very thin", computed("10", "0", "-0.5", twenty, 2)},
        {"deep socket", computed("10", "0", "-0.5", twenty, 1e6)},
        {"pile above the ground", computed("10", "-1", "5", {layer("-3", "18", "0.3", "20")})},
        {"pile below every layer", computed("10", "0", "-50", {layer("-3", "18", "0.3", "20")})},
        {"no layer height", computed("10", "0", "0", {layer("0", "18", "0.3", "20")}, 0)},
        {"socket in rock", rock},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& size : {std::pair{kWidth, kHeight}, std::pair{240.0, 180.0}}) {
            const double w = size.first, h = size.second;
            const Figure figure = pileInSoilFigure(c.figure, w, h);
            const auto inside = [&](Point p) {
                EXPECT_TRUE(p.x >= 0 && p.x <= w && p.y >= 0 && p.y <= h) << p.x << ", " << p.y;
            };
            const auto text = [&](const Text& t) {
                inside(t.anchor);
                const double half = t.size * kLineSpacing / 2;
                EXPECT_TRUE(std::isfinite(t.room));
                if (t.horizontal == HAlign::Left) inside({t.anchor.x + t.room, t.anchor.y});
                if (t.horizontal == HAlign::Right) inside({t.anchor.x - t.room, t.anchor.y});
                if (t.vertical == VAlign::Middle) {
                    inside({t.anchor.x, t.anchor.y - half});
                    inside({t.anchor.x, t.anchor.y + half});
                }
            };
            for (const Shape& shape : figure.shapes) {
                SCOPED_TRACE(partName(tagOf(shape).part));
                if (const auto* s = std::get_if<Polyline>(&shape))
                    for (Point p : s->points) inside(p);
                if (const auto* s = std::get_if<Polygon>(&shape))
                    for (Point p : s->points) inside(p);
                if (const auto* s = std::get_if<Text>(&shape)) text(*s);
                if (const auto* s = std::get_if<Dimension>(&shape)) {
                    inside(s->from);
                    inside(s->to);
                    text(s->label);
                }
            }
        }
    }
}

// Labels of thin layers are set a line apart, in the layers' order, each moved one joined to
// its line by a leader; the shape names likewise.
TEST(SoilFigure, CrowdedLabelsStandApartWithLeaders) {
    const BookSoilFigure soil =
        computed("10", "0", "0",
                 {layer("-0.05", "18", "0.3", "20"), layer("-0.1", "18", "0.3", "20"),
                  layer("-0.15", "18", "0.3", "20"), layer("-10", "18", "0.3", "20")});
    const Figure figure = pileInSoilFigure(soil, kWidth, kHeight);
    const double line = figureTextSize(kHeight) * kLineSpacing;
    for (Part part : {Part::Elevation, Part::ShapeName}) {
        SCOPED_TRACE(partName(part));
        const auto labels = all<Text>(figure, part);
        ASSERT_EQ(labels.size(), 4u);
        for (size_t i = 1; i < labels.size(); ++i)
            EXPECT_GE(labels[i]->anchor.y - labels[i - 1]->anchor.y, line - 1e-9);
    }
    // Each leader runs from its label (an elevation at the left, a shape name at the right)
    // to the layer's bottom line or the middle of its diagram.
    int elevationLeaders = 0, shapeLeaders = 0;
    const double columnLeft = find<Polygon>(figure, Part::Soil, 0)->points[0].x;
    for (const Polyline* leader : all<Polyline>(figure, Part::Leader)) {
        const int i = leader->tag.index;
        if (i < 0) continue;  // the ground's
        ASSERT_EQ(leader->points.size(), 2u);
        if (leader->points[0].x < columnLeft) {
            ++elevationLeaders;
            EXPECT_NEAR(leader->points[0].y, find<Text>(figure, Part::Elevation, i)->anchor.y,
                        1e-9);
            EXPECT_NEAR(leader->points[1].y,
                        find<Polyline>(figure, Part::LayerBottom, i)->points[0].y, 1e-9);
        } else {
            ++shapeLeaders;
            EXPECT_NEAR(leader->points[0].y, find<Text>(figure, Part::ShapeName, i)->anchor.y,
                        1e-9);
            const auto& diagram = find<Polygon>(figure, Part::Diagram, i)->points;
            EXPECT_NEAR(leader->points[1].y, (diagram.front().y + diagram.back().y) / 2, 1e-9);
        }
    }
    EXPECT_GT(elevationLeaders, 0);
    EXPECT_GT(shapeLeaders, 0);
}

TEST(SoilFigure, SpreadLabels) {
    struct Case {
        const char* name;
        std::vector<double> wanted;
        std::vector<double> expected;
    };
    const Case cases[] = {
        {"apart already", {10, 30, 50}, {10, 30, 50}},
        {"a crowd about its middle", {20, 21, 22}, {11, 21, 31}},
        {"in any order", {22, 20, 21}, {31, 11, 21}},
        {"held at the top", {0, 1}, {5, 15}},
        {"held at the foot", {99, 100}, {85, 95}},
        {"two crowds meet", {30, 31, 40, 41}, {20.5, 30.5, 40.5, 50.5}},
        {"too many for the room",
         {50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50},
         {5, 13.1818181818, 21.3636363636, 29.5454545455, 37.7272727273, 45.9090909091,
          54.0909090909, 62.2727272727, 70.4545454545, 78.6363636364, 86.8181818182, 95}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<double> at = detail::spreadLabels(c.wanted, 10, 5, 95);
        ASSERT_EQ(at.size(), c.expected.size());
        for (size_t i = 0; i < at.size(); ++i) EXPECT_NEAR(at[i], c.expected[i], 1e-9) << i;
    }
}

// Formula one's figure: the pile's width and the socket's depth to one scale.
TEST(SoilFigure, RockSocketWidthAndDepthToOneScale) {
    for (const double socket : {0.5, 1.0, 3.0, 40.0}) {
        SCOPED_TRACE(socket);
        BookSoilFigure soil;
        soil.rockText = "较软岩";
        soil.diameter = 1.2;
        soil.socket = socket;
        const Figure figure = pileInSoilFigure(soil, kWidth, kHeight);
        const auto* width = find<Dimension>(figure, Part::Width);
        const auto* depth = find<Dimension>(figure, Part::Socket);
        ASSERT_TRUE(width && depth);
        EXPECT_NEAR((width->to.x - width->from.x) / 1.2, (depth->to.y - depth->from.y) / socket,
                    1e-9);
    }
}

}  // namespace
}  // namespace pile::figures
