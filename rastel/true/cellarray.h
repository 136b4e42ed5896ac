// Cell Array: a grid of colours (indexes or direct values, packed or run-length coded) laid
// over the parallelogram of its three corner points as one image that cairo scales.
#pragma once

#include "rastel/true/drawing.h"

namespace rastel::truecolour {

/// The most cells kept along a side: an array finer than twice the picture's units across
/// its side (or than this) is sampled down to that while it is read.
constexpr long kMaxImageSide = 4096;

/// Draws a Cell Array element.
void drawCellArray(Drawing& d, Params& p);

}  // namespace rastel::truecolour
