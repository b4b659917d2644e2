// The pile in its soil painted with QPainter, for the typeset book (as vectors in the PDF), the
// ODF text and the drawing's window (as images). The figure itself, its shapes in page units,
// is computed by figures/soil_figure.h; this only paints shapes.
#pragma once

#include <QImage>
#include <QRectF>

#include "books/book_model.h"
#include "figures/figure.h"

class QPainter;

namespace pile::documents {

// Paints the shapes of `figure` in order, its (0, 0) at the frame's top left and one page unit
// a unit of the painter, clipped to `frame`.
void paintFigure(QPainter& painter, const QRectF& frame, const figures::Figure& figure);

// The pile in its soil, computed for the frame's size and painted inside `frame` only, whatever
// the values (equal or reversed elevations, zero or huge frictions, a socket of any depth).
void drawPileInSoil(QPainter& painter, const QRectF& frame, const BookSoilFigure& figure);

// The drawing as an image of `width` x `height` pixels on white.
QImage soilDrawingImage(const BookSoilFigure& figure, int width, int height);

}  // namespace pile::documents
