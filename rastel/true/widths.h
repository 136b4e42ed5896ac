// The colour widths an element is read at when the metafile declared none: writers that
// put every parameter in a 16-bit word are told apart from 8-bit writers by the length.
#pragma once

#include <cstddef>

#include "rastel/true/precision.h"

namespace rastel::truecolour {

/// The precisions to read element `code` of `length` bytes at. Colour Precision and Colour
/// Index Precision that no element declared stay at 8 bits when the length fits the 8-bit
/// layout of the element's colour parameters; when it fits only a 16-bit layout, they are
/// read as 16 bits. Elements without colour parameters, and declared precisions, keep
/// `now`.
Precisions elementPrecisions(int code, size_t length, const Precisions& now);

}  // namespace rastel::truecolour
