// 24-bit PNG files compressed in one piece by libdeflate, for rasters that fit in memory twice.
#pragma once

#include <cstddef>

#include "platform/image/image.h"
#include "platform/image/outfile.h"

namespace img {

/// Rasters up to this many bytes of pixels are compressed whole.
constexpr size_t kWholePngBytes = size_t{16} << 20;

/// Writes `image` (sides positive, its bytes matching them) as a truecolour PNG into `out`:
/// unfiltered rows in one zlib stream at libdeflate's fastest level, which for drawings is
/// both faster and smaller than zlib's. False when memory or a write failed.
bool encodeWhole(OutFile& out, const RgbImage& image);

}  // namespace img
