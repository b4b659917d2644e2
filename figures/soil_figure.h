// The pile in its soil as a figure: the layers to scale between the ground Eg and the rock,
// each with its number and bottom elevation, the pile from its top Ep into its socket in rock
// to the same scale, and beside the pile the negative skin friction q_si^n used over the
// pile-side part of each layer, drawn as the diagram its shape names (a slope from the top
// value to the cap, then the cap down to the layer's bottom), with the name of the shape.
// Formula one's figure (rockText set) is the pile socketed in rock alone, its width and the
// socket's depth to one scale.
#pragma once

#include "books/book_model.h"
#include "figures/figure.h"

namespace pile::figures {

// The figure in a frame `width` x `height` page units (at least 1 x 1 is used). Whatever the
// values (equal or reversed elevations, zero or huge frictions, a socket of any depth, texts
// of any length), every shape lies inside the frame.
Figure pileInSoilFigure(const BookSoilFigure& figure, double width, double height);

// The font size of the figure's texts in a frame `height` page units tall.
double figureTextSize(double height);

namespace detail {

// Centres for labels of height `gap`, each as near as the others let it to where it is wanted
// (`wanted`, in any order), in [low, high] and at least `gap` apart: a crowd of labels is
// spread about its own middle. Where they cannot all fit they are set evenly over the range.
std::vector<double> spreadLabels(std::vector<double> wanted, double gap, double low, double high);

}  // namespace detail

}  // namespace pile::figures
