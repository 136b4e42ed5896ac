// The small value types the rasterizer's modules share.
#pragma once

#include <cstdint>

namespace rastel {

/// A 16-bit truth value.
enum boolean : int16_t { FALSE = 0, OFF = 0, NO = 0, TRUE = 1, ON = 1, YES = 1 };

/// A point in metafile units or in screen pixels.
struct cgmPoint {
  int16_t x = 0;
  int16_t y = 0;
};

/// A box given by its smallest and its largest corner.
struct limit {
  cgmPoint min;
  cgmPoint max;
};

}  // namespace rastel
