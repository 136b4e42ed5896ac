// Cell Array: a grid of colours (indexes or direct values, packed or run-length coded) laid
// over the parallelogram of its three corner points.
#pragma once

#include "rastel/true/drawing.h"

namespace rastel::truecolour {

/// The largest number of cells drawn; a larger array is skipped.
constexpr long kMaxCells = 4L << 20;

/// Draws a Cell Array element.
void drawCellArray(Drawing& d, Params& p);

}  // namespace rastel::truecolour
