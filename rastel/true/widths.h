// The colour widths an element is read at when the metafile declared none: writers that
// put every parameter in a 16-bit word are told apart from 8-bit writers by the length.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "rastel/true/precision.h"

namespace rastel::truecolour {

/// The precisions to read element `code` with parameter bytes `data` at. Colour Precision and
/// Colour Index Precision that no element declared stay at 8 bits when the length fits the
/// 8-bit layout of the element's colour parameters; when it fits only a 16-bit layout, they
/// are read as 16 bits. An 8-bit element whose odd length was padded to an even one (as a
/// listed and rebuilt metafile holds it, the pad byte kept as a parameter byte) can have the
/// length of a 16-bit one: then the 16-bit layout is taken only when its colour indexes are
/// below 256, as ISO's default 8-bit Colour Index Precision holds them (an 8-bit index read
/// with its pad byte as one word is 256 or more unless the index is 0). Elements without colour
/// parameters, and declared precisions, keep `now`.
Precisions elementPrecisions(int code, std::span<const uint8_t> data, const Precisions& now);

}  // namespace rastel::truecolour
