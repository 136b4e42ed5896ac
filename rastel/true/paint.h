// Drawing lines and areas with the picture's attributes: line and edge pens, interior styles,
// and the gathering of figures.
#pragma once

#include <vector>

#include "rastel/true/drawing.h"
#include "rastel/true/stroke.h"

namespace rastel::truecolour {

/// The points in pixels.
std::vector<Pixel> mapAll(const Drawing& d, const std::vector<Point>& points);

/// The pen of lines: Line Width, Type and Colour.
Pen linePen(const Drawing& d);
/// The pen of edges: Edge Width, Type and Colour.
Pen edgePen(const Drawing& d);

/// Draws a line path with the line attributes; inside a figure it joins the figure's path.
void drawLine(Drawing& d, const std::vector<Point>& points);

/// Fills the rings together by the interior style and draws their edges when Edge Visibility
/// is on; `edges` (when given) are the visible edges in place of the rings' outlines. Inside a
/// figure the rings join the figure's area instead.
void drawArea(Drawing& d, const std::vector<std::vector<Point>>& rings,
              const std::vector<std::vector<Point>>* edges = nullptr);

/// Begin Figure: lines and areas gather into one area from here.
void beginFigure(Drawing& d);
/// End Figure: the gathered area is filled as one and edged.
void endFigure(Drawing& d);
/// New Region: the path being joined is closed as a part of the figure.
void newRegion(Drawing& d);

}  // namespace rastel::truecolour
