// Filling the interior of a closed polygon by scanlines.
#pragma once

#include <span>

#include "platform/graphics/line.h"
#include "platform/graphics/raster.h"

namespace bgi {

/// Fills the interior of the polygon closed from the last point back to the first.
/// Even-odd rule at pixel centres: row y meets every edge whose y range [top, bottom)
/// holds y; the crossings, sorted, pair up into spans, and a span from xa to xb fills
/// the pixels x with xa <= x < xb. So self-intersections leave holes where the outline
/// is crossed twice, and the bottom and right edges are left to the outline.
void fillPolygon(Screen& s, std::span<const Point> points, const Fill& fill);

}  // namespace bgi
