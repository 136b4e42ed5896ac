#include "platform/graphics/raster.h"

namespace bgi {

void patternSpan(Screen& s, long y, long x0, long x1, uint8_t bits, uint8_t colour) {
  ++s.counts.spans;
  s.counts.pixels += x1 - x0 + 1;
  // One pattern period of 8 pixels, screen-aligned, copied along the span.
  uint8_t period[8];
  for (int k = 0; k < 8; ++k) period[k] = (bits >> (7 - k)) & 1 ? colour : 0;
  uint8_t* row = &s.pixels[static_cast<size_t>(y) * s.width];
  long x = x0;
  for (; x <= x1 && (x & 7) != 0; ++x) row[x] = period[x & 7];
  for (; x + 7 <= x1; x += 8) std::memcpy(row + x, period, 8);
  for (; x <= x1; ++x) row[x] = period[x & 7];
}

}  // namespace bgi
