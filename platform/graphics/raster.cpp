#include "platform/graphics/raster.h"

#include <algorithm>
#include <cstring>

namespace bgi {
namespace {

// Cuts x0..x1 to the screen's columns; false when nothing is left or y is off the screen.
bool clipSpan(const Screen& s, long y, long& x0, long& x1) {
  if (y < 0 || y >= s.height) return false;
  x0 = std::max(x0, 0L);
  x1 = std::min(x1, static_cast<long>(s.width) - 1);
  return x0 <= x1;
}

}  // namespace

void solidSpan(Screen& s, long y, long x0, long x1, uint8_t colour) {
  if (!clipSpan(s, y, x0, x1)) return;
  std::memset(&s.pixels[static_cast<size_t>(y) * s.width + x0], colour,
              static_cast<size_t>(x1 - x0 + 1));
}

void fillSpan(Screen& s, long y, long x0, long x1, const Fill& fill) {
  if (!clipSpan(s, y, x0, x1)) return;
  const uint8_t bits = fill.pattern[y & 7];
  if (bits == 0xFF || bits == 0x00) {
    solidSpan(s, y, x0, x1, bits ? fill.colour : 0);
    return;
  }
  // One pattern period of 8 pixels, screen-aligned, copied along the span.
  uint8_t period[8];
  for (int k = 0; k < 8; ++k) period[k] = (bits >> (7 - k)) & 1 ? fill.colour : 0;
  uint8_t* row = &s.pixels[static_cast<size_t>(y) * s.width];
  long x = x0;
  for (; x <= x1 && (x & 7) != 0; ++x) row[x] = period[x & 7];
  for (; x + 7 <= x1; x += 8) std::memcpy(row + x, period, 8);
  for (; x <= x1; ++x) row[x] = period[x & 7];
}

}  // namespace bgi
