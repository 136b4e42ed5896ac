// Writing runs of pixels into the screen raster, clipped to the screen.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/graphics/graphics.h"

namespace bgi {

/// A fill: an 8 x 8 pattern (row y uses byte y mod 8, pixel x bit 7 - x mod 8), 1-bits in
/// `colour`, 0-bits in colour 0. Solid is all FFh, empty all 00h.
struct Fill {
  std::array<uint8_t, 8> pattern{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  uint8_t colour = 0;
};

/// Sets pixel (x, y) to the colour when it lies on the screen.
inline void plot(Screen& s, long x, long y, uint8_t colour) {
  if (x >= 0 && y >= 0 && x < s.width && y < s.height) {
    s.pixels[static_cast<size_t>(y) * s.width + x] = colour;
  }
}

/// Cuts x0..x1 to the screen's columns; false when nothing is left or y is off the screen.
inline bool clipSpan(const Screen& s, long y, long& x0, long& x1) {
  if (y < 0 || y >= s.height) return false;
  x0 = std::max(x0, 0L);
  x1 = std::min(x1, static_cast<long>(s.width) - 1);
  return x0 <= x1;
}

/// Sets pixels x0..x1 of row y, already clipped, to the colour.
inline void storeSpan(Screen& s, long y, long x0, long x1, uint8_t colour) {
  uint8_t* const start = s.pixels.data() + static_cast<size_t>(y) * s.width + x0;
  const auto length = static_cast<size_t>(x1 - x0 + 1);
  ++s.counts.spans;
  s.counts.pixels += static_cast<long>(length);
  // Short spans, the most common in small polygons, cost less as two
  // overlapping stores than as a call.
  if (length <= 16) {
    const uint64_t eight = colour * 0x0101010101010101ULL;
    if (length >= 8) {
      std::memcpy(start, &eight, 8);
      std::memcpy(start + length - 8, &eight, 8);
    } else if (length >= 4) {
      std::memcpy(start, &eight, 4);
      std::memcpy(start + length - 4, &eight, 4);
    } else {
      start[0] = colour;
      start[length / 2] = colour;
      start[length - 1] = colour;
    }
    return;
  }
  std::memset(start, colour, length);
}

/// Fills pixels x0..x1 of row y, already clipped, with a pattern row that is
/// neither all set nor all clear.
void patternSpan(Screen& s, long y, long x0, long x1, uint8_t bits, uint8_t colour);

/// Fills pixels x0..x1 (inclusive) of row y with the fill, clipped to the screen.
inline void fillSpan(Screen& s, long y, long x0, long x1, const Fill& fill) {
  if (!clipSpan(s, y, x0, x1)) return;
  const uint8_t bits = fill.pattern[y & 7];
  if (bits == 0xFF || bits == 0x00) {
    storeSpan(s, y, x0, x1, bits ? fill.colour : 0);
  } else {
    patternSpan(s, y, x0, x1, bits, fill.colour);
  }
}

}  // namespace bgi
