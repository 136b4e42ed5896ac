// Elements of a binary metafile as the true renderer takes them: read whole, one at a time,
// by formats/elementreader.h, partitions joined, pad bytes dropped, every length bounded.
#pragma once

#include <cstddef>

#include "formats/elementreader.h"

namespace rastel::truecolour {

/// The largest parameter list an element may gather over its partitions.
constexpr size_t kMaxElementBytes = size_t{16} << 20;

/// One element: its code (class * 100 + identifier) and its parameter bytes, pads removed.
using Element = cgm::ElementBytes;

}  // namespace rastel::truecolour
