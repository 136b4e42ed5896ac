// Filling the interior of a closed polygon by scanlines.
#pragma once

#include <span>
#include <vector>

#include "platform/graphics/line.h"
#include "platform/graphics/raster.h"

namespace bgi {

/// A non-horizontal polygon edge while rows are filled: where it crosses the
/// current row, kept as a whole part and a remainder so that each row is one
/// addition away from the last.
struct ActiveEdge {
  long yEnter;   ///< the first row drawn that the edge meets
  long yBottom;  ///< the first row the edge no longer meets
  long whole;    ///< floor of the crossing's numerator over dy
  long rest;     ///< the remainder, 0 <= rest < dy
  long stepWhole, stepRest, dy;
};

/// The working lists of a fill, kept between polygons so that a fill allocates nothing.
struct PolygonScratch {
  std::vector<ActiveEdge> pending;  ///< edges by their first row, not yet reached
  std::vector<ActiveEdge> active;   ///< edges that meet the current row
  std::vector<long> crossings;      ///< the current row's crossings, sorted
};

/// Fills the interior of the polygon closed from the last point back to the first.
/// Even-odd rule at pixel centres: row y meets every edge whose y range [top, bottom)
/// holds y; the crossings, sorted, pair up into spans, and a span from xa to xb fills
/// the pixels x with xa <= x < xb. So self-intersections leave holes where the outline
/// is crossed twice, and the bottom and right edges are left to the outline.
void fillPolygon(Screen& s, std::span<const Point> points, const Fill& fill,
                 PolygonScratch& scratch);
/// The same with working lists of its own.
void fillPolygon(Screen& s, std::span<const Point> points, const Fill& fill);

}  // namespace bgi
