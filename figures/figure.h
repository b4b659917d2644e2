// Figures as data: the shapes of a drawing in page units, free of any toolkit. A painter for a
// toolkit (documents/soil_drawing.h paints them with QPainter for the PDF, the ODF text and the
// PNG; a web page paints them as SVG) only turns each shape into its calls, in order: a later
// shape covers an earlier one.
//
// Coordinates are page units from the top left of the figure's frame, x to the right and y
// down. Texts are not measured here: a text names its anchor, how it stands to it, its size
// and how wide it may be; the painter places it and cuts what goes beyond that width.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace pile::figures {

struct Point {
    double x = 0, y = 0;
    bool operator==(const Point&) const = default;
};

struct Colour {
    std::uint8_t red = 0, green = 0, blue = 0;
    std::uint8_t alpha = 255;  // 255 opaque
    bool operator==(const Colour&) const = default;
};

// A line's colour and width, page units.
struct Stroke {
    Colour colour;
    double width = 1;
    bool operator==(const Stroke&) const = default;
};

// How an area is filled: evenly, or with a dot in every few points of the colour on nothing
// (the rock; Qt's Dense5Pattern, a pattern of dots in SVG).
enum class Pattern { Solid, Dots };

struct Fill {
    Colour colour;
    Pattern pattern = Pattern::Solid;
    bool operator==(const Fill&) const = default;
};

// What a shape shows, so that a test or a page can find it (an SVG class name).
enum class Part {
    Soil,          // a layer's area
    LayerNumber,   // its number, inside it
    LayerBottom,   // the line at its bottom
    Elevation,     // "E3=-9.000" beside the column, or the rock figure's texts
    Leader,        // from a label moved clear of its neighbours to what it names
    Rock,          // the rock's area
    RockName,      // "基岩", or the rock's class
    Outline,       // around the soil column and the rock
    Ground,        // the ground line Eg and its label
    Pile,          // the pile
    PileTop,       // the label of Ep, or the pile top's
    Socket,        // the socket's depth in rock (a dimension)
    Width,         // the pile's width (a dimension)
    DiagramAxis,   // the line q = 0 of the friction diagrams
    DiagramScale,  // the scale of q above them, with its value
    DiagramTitle,  // "负摩阻力 qsin (kPa)"
    Diagram,       // the friction used over a layer's pile-side part
    ShapeName,     // the name of that diagram's shape
};

// Which part, and for the parts of a layer the layer's place in the figure's list (else -1).
struct Tag {
    Part part = Part::Soil;
    int index = -1;
    bool operator==(const Tag&) const = default;
};

// Straight segments through the points in turn, closed back to the first when `closed`.
struct Polyline {
    std::vector<Point> points;
    Stroke stroke;
    bool closed = false;
    Tag tag;
};

// A closed area, filled and outlined when each is given (filled first).
struct Polygon {
    std::vector<Point> points;
    std::optional<Fill> fill;
    std::optional<Stroke> stroke;
    Tag tag;
};

enum class HAlign { Left, Centre, Right };
// Top: the anchor is at the top of the text's line; Middle, at its middle; Bottom, at its
// foot. A line is `kLineSpacing` times the size tall.
enum class VAlign { Top, Middle, Bottom };
inline constexpr double kLineSpacing = 1.3;

// One line of text (UTF-8) at `anchor`. `size` is the font's pixel size in page units. `room`
// is the width the text may take from its anchor in the direction it runs (to the right of a
// left-aligned anchor, half each side of a centred one); what goes beyond is cut, and a text
// with no room (0 or less) is not shown.
struct Text {
    std::string text;
    Point anchor;
    HAlign horizontal = HAlign::Left;
    VAlign vertical = VAlign::Middle;
    double size = 10;
    Colour colour;
    double room = std::numeric_limits<double>::infinity();
    Tag tag;
};

// A dimension line from `from` to `to`, with a tick `tick` long across each end and its
// label (whose anchor the figure places).
struct Dimension {
    Point from, to;
    double tick = 0;
    Stroke stroke;
    Text label;
    Tag tag;
};

using Shape = std::variant<Polyline, Polygon, Text, Dimension>;

// A figure `width` x `height` page units, its shapes in painting order. Nothing of it lies
// outside the frame; a painter may clip to it.
struct Figure {
    double width = 0, height = 0;
    std::vector<Shape> shapes;
};

// The tag of any shape.
const Tag& tagOf(const Shape& shape);
// "soil", "layer-number", ...: the part's name for a class in SVG or a test's message.
const char* partName(Part part);

}  // namespace pile::figures
