// The pile in its soil as a list of shapes.
#include "figures/soil_figure.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <string>

#include "core/number_format.h"

namespace pile::figures {

namespace {

// Light fills that tell neighbouring layers apart.
constexpr Colour kLayerFills[] = {{0xF3, 0xE6, 0xC8}, {0xE4, 0xD3, 0xA8}};
constexpr Colour kBlack{0, 0, 0};
constexpr Colour kRock{0xB8, 0xB8, 0xB8};
constexpr Colour kPile{0x9A, 0xA8, 0xB8};
constexpr Colour kFriction{0xD0, 0x40, 0x30};
constexpr Colour kFrictionFill{0xD0, 0x40, 0x30, 70};
constexpr Colour kGround{0x00, 0x80, 0x00};

// Points closer than this (page units) are one: a diagram's slope or cap of no length.
constexpr double kSamePoint = 1e-6;

struct Rect {
    double left = 0, top = 0, width = 0, height = 0;
    double right() const { return left + width; }
    double bottom() const { return top + height; }
};

std::vector<Point> corners(const Rect& r) {
    return {{r.left, r.top}, {r.right(), r.top}, {r.right(), r.bottom()}, {r.left, r.bottom()}};
}

bool finitePositive(double x) { return std::isfinite(x) && x > 0; }

class Shapes {
  public:
    explicit Shapes(Figure& figure, double size) : m_figure(figure), m_size(size) {}

    void line(Point a, Point b, Stroke stroke, Tag tag) { polyline({a, b}, stroke, tag); }
    void polyline(std::vector<Point> points, Stroke stroke, Tag tag) {
        m_figure.shapes.push_back(Polyline{std::move(points), stroke, false, tag});
    }
    void outline(const Rect& r, Stroke stroke, Tag tag) {
        m_figure.shapes.push_back(Polyline{corners(r), stroke, true, tag});
    }
    void area(std::vector<Point> points, std::optional<Fill> fill, std::optional<Stroke> stroke,
              Tag tag) {
        m_figure.shapes.push_back(Polygon{std::move(points), fill, stroke, tag});
    }
    // A text of the figure's size; nothing when it has no room at all.
    void text(std::string s, Point at, HAlign h, VAlign v, Colour colour, double room, Tag tag) {
        if (!(room > 0)) return;
        m_figure.shapes.push_back(Text{std::move(s), at, h, v, m_size, colour, room, tag});
    }
    Text label(std::string s, Point at, HAlign h, double room, Tag tag) const {
        return Text{std::move(s), at, h, VAlign::Middle, m_size, kBlack, std::max(0.0, room), tag};
    }
    void dimension(Point from, Point to, double tick, Text label, Tag tag) {
        m_figure.shapes.push_back(Dimension{from, to, tick, {kBlack, 1}, std::move(label), tag});
    }

  private:
    Figure& m_figure;
    double m_size;
};

// Formula one's figure: the pile from its top through the soil above the rock into its socket,
// its width and the socket's depth to one scale.
void rockSocket(Shapes& draw, const BookSoilFigure& figure, double w, double h, double line) {
    const Rect soil{w * 0.12, 2 * line, w * 0.76, h * 0.22};
    const Rect rock{soil.left, soil.bottom(), soil.width, h - line - soil.bottom()};
    draw.area(corners(soil), Fill{kLayerFills[0]}, {}, {Part::Soil, 0});
    draw.area(corners(rock), Fill{kRock, Pattern::Dots}, {}, {Part::Rock});
    draw.outline({soil.left, soil.top, soil.width, rock.bottom() - soil.top}, {kBlack, 1},
                 {Part::Outline});
    draw.line({soil.left, soil.bottom()}, {soil.right(), soil.bottom()}, {kBlack, 1},
              {Part::LayerBottom, 0});
    draw.text("上覆土层", {soil.left + 4, soil.top + soil.height / 2}, HAlign::Left, VAlign::Middle,
              kBlack, soil.width * 0.3, {Part::LayerNumber, 0});
    draw.text(figure.rockText, {rock.left + 4, rock.top + line}, HAlign::Left, VAlign::Middle,
              kBlack, soil.width * 0.3, {Part::RockName});

    // One scale for the width and the socket: each as large as its room allows, the smaller
    // ruling; a pile too thin to see keeps two units.
    const double socketRoom = std::max(0.0, rock.height - 2 * line);
    const double widthRoom = soil.width * 0.3;
    const bool depth = finitePositive(figure.socket);
    const bool across = finitePositive(figure.diameter);
    double scale = 0;
    if (depth && across)
        scale = std::min(socketRoom / figure.socket, widthRoom / figure.diameter);
    else if (depth)
        scale = socketRoom / figure.socket;
    else if (across)
        scale = widthRoom / figure.diameter;
    const double socket = depth ? std::min(socketRoom, figure.socket * scale) : 0;
    const double width =
        std::clamp(across ? figure.diameter * scale : widthRoom / 3, 2.0, widthRoom);
    const double left = soil.left + soil.width / 2 - width / 2;
    const double top = soil.top + soil.height * 0.35;
    draw.area(corners({left, top, width, rock.top + socket - top}), Fill{kPile},
              Stroke{kBlack, 1.5}, {Part::Pile});

    // The width above the pile top, the socket's depth at its right.
    const double tick = line * 0.3;
    const double dimY = top - line * 0.4;
    draw.dimension({left, dimY}, {left + width, dimY}, tick,
                   draw.label(figure.diameterText, {soil.left + soil.width / 2, dimY - line},
                              HAlign::Centre, soil.width, {Part::Width}),
                   {Part::Width});
    draw.text("桩顶", {left - 6, top + line / 2}, HAlign::Right, VAlign::Middle, kBlack,
              left - soil.left - 6, {Part::PileTop});
    const double dimX = left + width + line * 0.6;
    draw.dimension({dimX, rock.top}, {dimX, rock.top + socket}, tick,
                   draw.label("嵌岩 hr=" + figure.socketText, {dimX + 4, rock.top + socket / 2},
                              HAlign::Left, rock.right() - dimX - 6, {Part::Socket}),
                   {Part::Socket});
}

// Where the labels at the left stand: the ground's and each layer bottom's, kept a line apart.
struct LeftLabel {
    std::string text;
    double wanted = 0;  // centre where it would stand alone
    double target = 0;  // the line it names
    Colour colour;
    Tag tag;
};

// Labels at `wanted` centres spread a line apart; each moved one is joined to its target at
// `targetX` by a leader from its end, and the labels end `leaderRoom` further left so that
// the leaders show.
void placeLabels(Shapes& draw, std::vector<LeftLabel>& labels, double right, HAlign align,
                 double room, double line, double low, double high,
                 const std::vector<double>& targetX) {
    std::vector<double> wanted;
    for (const LeftLabel& label : labels) wanted.push_back(label.wanted);
    const std::vector<double> at = detail::spreadLabels(wanted, line, low, high);
    bool moved = false;
    for (size_t i = 0; i < labels.size(); ++i) moved = moved || std::abs(at[i] - wanted[i]) > 0.5;
    const double leaderRoom = moved ? line : 0;
    const double sign = align == HAlign::Right ? -1 : 1;
    const double x = right + sign * leaderRoom;
    for (size_t i = 0; i < labels.size(); ++i) {
        const LeftLabel& label = labels[i];
        draw.text(label.text, {x, at[i]}, align, VAlign::Middle, label.colour, room - leaderRoom,
                  label.tag);
        if (std::abs(at[i] - wanted[i]) > 0.5)
            draw.line({x - sign, at[i]}, {targetX[i], label.target}, {label.colour, 0.6},
                      {Part::Leader, label.tag.index});
    }
}

}  // namespace

double figureTextSize(double height) {
    return std::max(8.0, std::floor(std::isfinite(height) ? height / 42 : 8));
}

namespace detail {

std::vector<double> spreadLabels(std::vector<double> wanted, double gap, double low, double high) {
    for (double& w : wanted)
        if (!std::isfinite(w)) w = low;
    const size_t n = wanted.size();
    std::vector<double> at(n);
    if (n == 0) return at;
    std::vector<size_t> order(n);
    std::iota(order.begin(), order.end(), size_t(0));
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return wanted[a] < wanted[b]; });
    const double room = std::max(0.0, high - low);
    if (gap * double(n - 1) > room) {
        const double step = n > 1 ? room / double(n - 1) : 0;
        for (size_t k = 0; k < n; ++k) at[order[k]] = low + step * double(k);
        return at;
    }
    // Runs of labels that touch, each set about the mean of where its labels want to be
    // (the least moving of all), merged with the run above while they overlap.
    struct Run {
        size_t first, count;
        double sum;  // of wanted[k] - (k - first) * gap over the run
        double start;
    };
    std::vector<Run> runs;
    const auto clampStart = [&](Run& r) {
        r.start =
            std::max(low, std::min(r.sum / double(r.count), high - gap * double(r.count - 1)));
    };
    for (size_t k = 0; k < n; ++k) {
        const double w = wanted[order[k]];
        runs.push_back({k, 1, w, w});
        clampStart(runs.back());
        while (runs.size() > 1) {
            Run& above = runs[runs.size() - 2];
            Run& below = runs.back();
            if (above.start + gap * double(above.count) <= below.start) break;
            above.sum += below.sum - gap * double(above.count) * double(below.count);
            above.count += below.count;
            clampStart(above);
            runs.pop_back();
        }
    }
    for (const Run& r : runs)
        for (size_t j = 0; j < r.count; ++j) at[order[r.first + j]] = r.start + gap * double(j);
    return at;
}

}  // namespace detail

Figure pileInSoilFigure(const BookSoilFigure& figure, double width, double height) {
    Figure result;
    const double w = std::isfinite(width) ? std::max(1.0, width) : 1;
    const double h = std::isfinite(height) ? std::max(1.0, height) : 1;
    result.width = w;
    result.height = h;
    const double size = figureTextSize(h);
    const double line = size * kLineSpacing;
    Shapes draw(result, size);
    if (!figure.rockText.empty()) {
        rockSocket(draw, figure, w, h, line);
        return result;
    }

    // The soil column: from the highest of the ground, the pile top and the layer tops, down to
    // the lowest layer bottom, where the rock begins. The soil and the socket share one scale
    // that fits both above a band of rock below the pile's tip.
    double highest = std::max(figure.eg, figure.ep);
    double lowest = std::min(figure.eg, figure.ep);
    for (const BookSoilLayer& layer : figure.layers) {
        highest = std::max({highest, layer.top, layer.bottom});
        lowest = std::min({lowest, layer.top, layer.bottom});
    }
    const double soilMetres = highest - lowest;
    const bool soilSpan = finitePositive(soilMetres);
    const double socketMetres = finitePositive(figure.socket) ? figure.socket : 0;
    const double plotTop = 2 * line;
    const double plotBottom = std::max(plotTop, h - line);
    const double rockBelowTip = std::max(2 * line, 0.12 * (plotBottom - plotTop));
    const double room = std::max(0.0, plotBottom - plotTop - rockBelowTip);
    const double metres = (soilSpan ? soilMetres : 0) + socketMetres;
    const double scale = finitePositive(metres) ? room / metres : 0;
    const double soilHeight = soilSpan ? std::min(room, soilMetres * scale) : 0;
    const Rect column{w * 0.30, plotTop, w * 0.34, soilHeight};
    const Rect rock{column.left, column.bottom(), column.width, plotBottom - column.bottom()};
    const auto y = [&](double elevation) {
        double t = soilSpan ? (highest - elevation) / soilMetres : 0;
        if (!std::isfinite(t)) t = 0;
        return column.top + std::clamp(t, 0.0, 1.0) * column.height;
    };
    const double tip = std::min(rock.bottom(), rock.top + socketMetres * scale);

    // Layers, each with its number inside; then their bottom lines, over the fills so that no
    // fill covers half a line.
    std::vector<LeftLabel> elevations;
    std::vector<double> elevationX;
    int index = 0;
    for (const BookSoilLayer& layer : figure.layers) {
        const double top = y(layer.top);
        const double bottom = y(layer.bottom);
        if (bottom > top) {
            draw.area(corners({column.left, top, column.width, bottom - top}),
                      Fill{kLayerFills[index % 2]}, {}, {Part::Soil, index});
            if (bottom - top >= line)
                draw.text(layer.number, {column.left + 4, (top + bottom) / 2}, HAlign::Left,
                          VAlign::Middle, kBlack, column.width * 0.45, {Part::LayerNumber, index});
        }
        ++index;
    }
    index = 0;
    for (const BookSoilLayer& layer : figure.layers) {
        const double bottom = y(layer.bottom);
        draw.line({column.left, bottom}, {column.right(), bottom}, {kBlack, 1},
                  {Part::LayerBottom, index});
        elevations.push_back({"E" + layer.number + "=" + layer.bottomText,
                              bottom,
                              bottom,
                              kBlack,
                              {Part::Elevation, index}});
        elevationX.push_back(column.left - 1);
        ++index;
    }
    draw.area(corners(rock), Fill{kRock, Pattern::Dots}, {}, {Part::Rock});
    draw.outline({column.left, column.top, column.width, rock.bottom() - column.top}, {kBlack, 1},
                 {Part::Outline});
    draw.text("基岩", {column.left + 4, rock.top + line / 2}, HAlign::Left, VAlign::Middle, kBlack,
              column.width / 2, {Part::RockName});

    // Ground, and the elevations at the left, clear of each other.
    const double ground = y(figure.eg);
    draw.line({column.left - 10, ground}, {column.right() + 10, ground}, {kGround, 2},
              {Part::Ground});
    elevations.insert(elevations.begin(),
                      {"Eg=" + figure.egText, ground - line / 2, ground, kGround, {Part::Ground}});
    elevationX.insert(elevationX.begin(), column.left - 10);
    placeLabels(draw, elevations, column.left - 4, HAlign::Right, column.left - 4, line, line / 2,
                h - line / 2, elevationX);

    // The pile, not to scale across: from Ep down through the soil into the rock, the socket
    // to the scale of the layers, its depth measured beside it.
    const double pileWidth = column.width * 0.16;
    const double pileLeft = column.left + column.width / 2 - pileWidth / 2;
    const double pileRight = pileLeft + pileWidth;
    const double pileTop = y(figure.ep);
    draw.area(corners({pileLeft, pileTop, pileWidth, std::max(1.0, tip - pileTop)}), Fill{kPile},
              Stroke{kBlack, 1.5}, {Part::Pile});
    // Ep right of the pile top, so that it never meets the elevations at the left.
    draw.text("Ep=" + figure.epText, {pileRight + 4, pileTop - line / 2}, HAlign::Left,
              VAlign::Middle, kBlack, column.right() - pileLeft, {Part::PileTop});
    const double dimX = pileRight + line * 0.6;
    const double tick = line * 0.3;
    const Text socketLabel =
        draw.label("嵌岩 hr=" + figure.socketText,
                   {dimX + tick + 3, std::max(rock.top + line / 2, (rock.top + tip) / 2)},
                   HAlign::Left, w - dimX - tick - 6, {Part::Socket});
    if (tip > rock.top)
        draw.dimension({dimX, rock.top}, {dimX, tip}, tick, socketLabel, {Part::Socket});
    else
        draw.text(socketLabel.text, socketLabel.anchor, socketLabel.horizontal,
                  socketLabel.vertical, kBlack, socketLabel.room, {Part::Socket});

    // q_si^n beside the column over the pile-side part of each layer, scaled to the room at the
    // right, with a bar of the largest value above.
    double largest = 0;
    for (const BookSoilLayer& layer : figure.layers)
        if (layer.pile)
            largest = std::max({largest, std::abs(layer.qTop), std::abs(layer.qBottom)});
    const double diagramRoom = w - column.right() - 4;
    const double qScale = finitePositive(largest) ? diagramRoom * 0.55 / largest : 0;
    const double base = column.right() + 2;
    draw.line({base, pileTop}, {base, column.bottom()}, {kFriction, 1.2}, {Part::DiagramAxis});
    draw.text("负摩阻力 qsin (kPa)", {base, line / 2}, HAlign::Left, VAlign::Middle, kFriction,
              diagramRoom, {Part::DiagramTitle});
    if (qScale > 0) {
        const double end = base + largest * qScale;
        const double barY = line * 1.6;
        draw.polyline(
            {{base, barY - line * 0.25}, {base, barY}, {end, barY}, {end, barY - line * 0.25}},
            {kFriction, 1}, {Part::DiagramScale});
        draw.text(FormatFixed(largest, 10, 2), {end + 3, barY}, HAlign::Left, VAlign::Middle,
                  kFriction, w - end - 3, {Part::DiagramScale});
    }
    std::vector<LeftLabel> shapeNames;
    std::vector<double> shapeTargetX;
    index = -1;
    for (const BookSoilLayer& layer : figure.layers) {
        ++index;
        if (!layer.pile) continue;
        const double top = y(std::min(layer.pileTop, layer.top));
        const double bottom = y(layer.bottom);
        if (bottom <= top) continue;
        // A slope from the top value down to where the cap begins, the cap below it.
        const double cappedMetres =
            std::isfinite(layer.cappedLength) ? std::max(0.0, layer.cappedLength) : 0;
        const double capY = std::clamp(y(layer.bottom + cappedMetres), top, bottom);
        const double qTop = std::abs(layer.qTop) * qScale;
        const double qBottom = std::abs(layer.qBottom) * qScale;
        std::vector<Point> points;
        for (Point p : {Point{base, top}, Point{base + qTop, top}, Point{base + qBottom, capY},
                        Point{base + qBottom, bottom}, Point{base, bottom}}) {
            if (points.empty() || std::abs(p.x - points.back().x) > kSamePoint ||
                std::abs(p.y - points.back().y) > kSamePoint)
                points.push_back(p);
        }
        draw.area(std::move(points), Fill{kFrictionFill}, Stroke{kFriction, 1.2},
                  {Part::Diagram, index});
        shapeNames.push_back({layer.shape,
                              (top + bottom) / 2,
                              (top + bottom) / 2,
                              kFriction,
                              {Part::ShapeName, index}});
        shapeTargetX.push_back(base + std::max(qTop, qBottom) + 2);
    }
    placeLabels(draw, shapeNames, base + diagramRoom * 0.58, HAlign::Left, diagramRoom * 0.42, line,
                2.5 * line, h - line / 2, shapeTargetX);
    return result;
}

}  // namespace pile::figures
