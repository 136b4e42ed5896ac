// The graphical primitives: lines, markers, areas, circles, arcs, ellipses, Bézier curves,
// cell arrays and text, and the figure brackets.
#pragma once

#include "rastel/true/drawing.h"
#include "rastel/true/element.h"

namespace rastel::truecolour {

/// Draws a primitive element; false when `code` is no primitive.
bool drawPrimitive(Drawing& d, const Element& element);

/// Reads the points to the end of the parameters.
std::vector<Point> readPoints(Params& p);

}  // namespace rastel::truecolour
