// Lines drawn along a path of pixel positions: one pixel wide by Bresenham, wider ones as
// filled bands with round joins, dashed by a cycle of lengths.
#pragma once

#include <vector>

#include "rastel/true/canvas.h"
#include "rastel/true/fill.h"

namespace rastel::truecolour {

/// How a line is drawn.
struct Pen {
  img::Rgb colour{0, 0, 0};
  double width = 1;            ///< pixels
  std::vector<double> dashes;  ///< on, off, on, ... lengths in pixels; empty: solid
};

/// Draws the path; `closed` joins the last point to the first.
void strokePath(Canvas& canvas, const std::vector<Pixel>& path, bool closed, const Pen& pen);

/// Draws one pixel-wide segment from (x0, y0) to (x1, y1) in whole pixels.
void drawThinLine(Canvas& canvas, Pixel a, Pixel b, img::Rgb colour);

/// The dash cycle of a line type for a line `width` pixels wide: 1 solid, 2 dash, 3 dot,
/// 4 dash-dot, 5 dash-dot-dot; other types are solid.
std::vector<double> standardDashes(long lineType, double width);

}  // namespace rastel::truecolour
