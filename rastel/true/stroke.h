// Lines drawn along a path by cairo: width, dash cycle and its phase, caps, joins and the
// mitre limit as the line or edge attributes give them.
#pragma once

#include <vector>

#include "rastel/true/drawing.h"

namespace rastel::truecolour {

/// How a line is drawn.
struct Pen {
  img::Rgb colour{0, 0, 0};
  double width = 1;            ///< units
  std::vector<double> dashes;  ///< on, off, on, ... lengths in units; empty: solid
  double phase = 0;            ///< units into the dash cycle where the path starts
  LineForm form;               ///< caps, joins, continuation
  double mitreLimit = 10;      ///< longest mitre, in line widths
};

/// Lines up to this many units wide on a raster keep to whole pixels, as one pixel wide lines.
constexpr double kThin = 1.5;

/// Draws the path with the pen; returns the path's length in units.
double strokePath(Drawing& d, const Path& path, const Pen& pen);

/// The dash cycle of a line type for a line `width` units wide: 1 solid, 2 dash, 3 dot,
/// 4 dash-dot, 5 dash-dot-dot; other types are solid.
std::vector<double> standardDashes(long lineType, double width);

}  // namespace rastel::truecolour
