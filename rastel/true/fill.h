// Filling closed areas by scan lines: a pixel is inside when its centre is, by the odd-even
// rule over every ring given.
#pragma once

#include <vector>

#include "rastel/true/canvas.h"
#include "rastel/true/mapping.h"

namespace rastel::truecolour {

/// A closed ring of pixel positions (the last point joins the first).
using Ring = std::vector<Pixel>;

/// Fills the area that the rings enclose together, odd-even, with the paint.
void fillRings(Canvas& canvas, const std::vector<Ring>& rings, const Paint& paint);

}  // namespace rastel::truecolour
