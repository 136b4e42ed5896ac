// Straight lines, 1 or 3 pixels thick, clipped to the screen.
#pragma once

#include <cstdint>

#include "platform/graphics/graphics.h"

namespace bgi {

/// How lines are drawn: colour, 16-bit on/off pattern (bit 15 first) and thickness 1 or 3.
struct Pen {
  uint8_t colour = 0;
  uint16_t pattern = 0xFFFF;
  int thickness = 1;
};

/// A pixel position; coordinates are kept within +-2^29 so that products stay in 64 bits.
struct Point {
  long x = 0, y = 0;
};

/// Draws the line from a to b, both ends included. Along the major axis every pixel gets
/// one position on the minor axis, the nearest one (halves away from the start); a thick
/// line adds the pixels on either side along the minor axis.
void drawLine(Screen& s, Point a, Point b, const Pen& pen);

}  // namespace bgi
