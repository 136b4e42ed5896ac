// Polymarker: the five marker types at the Marker Size, in the Marker Colour.
#pragma once

#include "rastel/true/drawing.h"

namespace rastel::truecolour {

/// Draws a marker at each point: 1 dot, 2 plus, 3 asterisk, 4 circle, 5 cross (others: 3).
void drawMarkers(Drawing& d, Params& p);

}  // namespace rastel::truecolour
