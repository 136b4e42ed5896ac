// Writing runs of pixels into the screen raster, clipped to the screen.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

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

/// Sets pixels x0..x1 (inclusive) of row y to the colour, clipped to the screen.
void solidSpan(Screen& s, long y, long x0, long x1, uint8_t colour);

/// Fills pixels x0..x1 (inclusive) of row y with the fill, clipped to the screen.
void fillSpan(Screen& s, long y, long x0, long x1, const Fill& fill);

}  // namespace bgi
