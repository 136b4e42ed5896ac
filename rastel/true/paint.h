// Drawing lines and areas with the picture's attributes: line and edge pens, interior styles,
// and the gathering of figures.
#pragma once

#include <vector>

#include "rastel/true/drawing.h"
#include "rastel/true/stroke.h"

namespace rastel::truecolour {

/// The points in picture units.
std::vector<Pixel> mapAll(const Drawing& d, const std::vector<Point>& points);

/// The pen of lines: Line Width, Type, Colour, Cap, Join, Type Continuation and Initial
/// Offset, and the Mitre Limit.
Pen linePen(const Drawing& d);
/// The pen of edges: the same attributes of edges.
Pen edgePen(const Drawing& d);

/// Draws a line path with the line attributes; inside a figure it joins the figure's path.
void drawLine(Drawing& d, const Path& path);
/// Draws the points joined by lines.
void drawLine(Drawing& d, const std::vector<Point>& points);

/// Fills the closed parts of `area` together by the interior style and draws their edges
/// when Edge Visibility is on; `edges` (when given) are the visible edges in place of the
/// area's outline. Inside a figure the parts join the figure's area instead.
void drawArea(Drawing& d, const Path& area, const Path* edges = nullptr);
/// Draws the rings of points as one area.
void drawArea(Drawing& d, const std::vector<std::vector<Point>>& rings);

/// Begin Figure: lines and areas gather into one area from here.
void beginFigure(Drawing& d);
/// End Figure: the gathered area is filled as one and edged.
void endFigure(Drawing& d);
/// New Region: the path being joined is closed as a part of the figure.
void newRegion(Drawing& d);

}  // namespace rastel::truecolour
