// The figures painted with QPainter.
#include "documents/soil_drawing.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

#include "figures/soil_figure.h"

namespace pile::documents {

namespace {

using namespace pile::figures;

// The four channels go straight to QColor's integer constructor.
QColor colourOf(const Colour& c) { return QColor(c.red, c.green, c.blue, c.alpha); }
QPen penOf(const Stroke& s) { return QPen(colourOf(s.colour), s.width); }
QPolygonF polygonOf(const std::vector<Point>& points) {
    QPolygonF polygon;
    for (const Point& p : points) polygon << QPointF(p.x, p.y);
    return polygon;
}

// A closed polyline is drawn as a polygon with the painter's brush, which paintFigure sets to
// none, so only its outline shows.
void paint(QPainter& painter, const Polyline& s) {
    painter.setPen(penOf(s.stroke));
    const QPolygonF points = polygonOf(s.points);
    if (s.closed)
        painter.drawPolygon(points);
    else
        painter.drawPolyline(points);
}

void paint(QPainter& painter, const Polygon& s) {
    QPainterPath path;
    path.addPolygon(polygonOf(s.points));
    path.closeSubpath();
    // A Dots fill uses Qt's Dense5Pattern in the fill colour; every other pattern fills solid. The
    // fill is painted before the stroke, so the outline lies on top.
    if (s.fill)
        painter.fillPath(path, s.fill->pattern == Pattern::Dots
                                   ? QBrush(colourOf(s.fill->colour), Qt::Dense5Pattern)
                                   : QBrush(colourOf(s.fill->colour)));
    if (s.stroke) painter.strokePath(path, penOf(*s.stroke));
}

// A line of text in the box its anchor, alignment and room give, one line (the figure's line
// spacing) tall; what does not fit the box is cut, as QPainter cuts text in its rectangle.
void paint(QPainter& painter, const Text& s) {
    // The negated test also skips a room that is NaN, besides zero and negative ones.
    if (!(s.room > 0) || s.text.empty()) return;
    QFont font = painter.font();
    // The pixel size is rounded and kept at least 1, since QFont needs a positive pixel size.
    font.setPixelSize(std::max(1, int(std::lround(s.size))));
    painter.setFont(font);
    painter.setPen(colourOf(s.colour));
    // An infinite room gives a box of zero width that is not clipped: the alignment flags then
    // place the text around the anchor's x, and the shifts below move nothing.
    const bool limited = std::isfinite(s.room);
    const double width = limited ? s.room : 0;
    const double height = s.size * kLineSpacing;
    int flags = limited ? 0 : Qt::TextDontClip;
    double left = s.anchor.x;
    if (s.horizontal == HAlign::Left) {
        flags |= Qt::AlignLeft;
    } else if (s.horizontal == HAlign::Centre) {
        flags |= Qt::AlignHCenter;
        // With a room of 40 and an anchor at x = 100, the box runs from 80 to 120.
        left -= width / 2;
    } else {
        flags |= Qt::AlignRight;
        left -= width;
    }
    double top = s.anchor.y;
    if (s.vertical == VAlign::Top) {
        flags |= Qt::AlignTop;
    } else if (s.vertical == VAlign::Middle) {
        flags |= Qt::AlignVCenter;
        // The box of one line's height is centred on the anchor's y, and AlignVCenter centres the
        // text in it.
        top -= height / 2;
    } else {
        flags |= Qt::AlignBottom;
        top -= height;
    }
    painter.drawText(QRectF(left, top, width, height), flags,
                     QString::fromUtf8(s.text.data(), qsizetype(s.text.size())));
}

void paint(QPainter& painter, const Dimension& s) {
    painter.setPen(penOf(s.stroke));
    const QPointF a(s.from.x, s.from.y), b(s.to.x, s.to.y);
    painter.drawLine(a, b);
    const QPointF along = b - a;
    const double length = std::hypot(along.x(), along.y());
    // Ticks across the line; a line of no length takes them across a vertical one.
    const QPointF across =
        length > 0 ? QPointF(-along.y(), along.x()) * (s.tick / length) : QPointF(s.tick, 0);
    painter.drawLine(a - across, a + across);
    painter.drawLine(b - across, b + across);
    // The label is painted after the line and ticks, with its own font and pen.
    paint(painter, s.label);
}

}  // namespace

void paintFigure(QPainter& painter, const QRectF& frame, const figures::Figure& figure) {
    // save and restore give the caller back the clip, transform, brush, pen and font that the
    // shapes change.
    painter.save();
    painter.setClipRect(frame);
    painter.setRenderHint(QPainter::Antialiasing);
    // The clip is set before the translation, so `frame` is taken in the caller's coordinates and
    // the shapes in the frame's.
    painter.translate(frame.topLeft());
    painter.setBrush(Qt::NoBrush);
    // Shapes are painted in their order, so later ones cover earlier ones; std::visit picks the
    // paint overload of each shape's alternative.
    for (const Shape& shape : figure.shapes)
        std::visit([&](const auto& s) { paint(painter, s); }, shape);
    painter.restore();
}

void drawPileInSoil(QPainter& painter, const QRectF& frame, const BookSoilFigure& figure) {
    paintFigure(painter, frame, pileInSoilFigure(figure, frame.width(), frame.height()));
}

QImage soilDrawingImage(const BookSoilFigure& figure, int width, int height) {
    // Each side is kept at least one pixel, since a QImage needs a positive size.
    QImage image(std::max(1, width), std::max(1, height), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // The drawing is inset four pixels on each side of the image.
    drawPileInSoil(painter, QRectF(4, 4, image.width() - 8, image.height() - 8), figure);
    return image;
}

}  // namespace pile::documents
