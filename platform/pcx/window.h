// The header of a screen window written for a display type.
#pragma once

#include "platform/pcx/display.h"
#include "platform/pcx/pcx.h"

namespace pcx {

/// Fills the header's constant fields, the display type's fields and the window:
/// x1 down to the first pixel of its video byte, x2 and y2 cut to the display, bplin.
/// kBadWindow when the left or top edge is off the display (compared unsigned) or the
/// window is inverted; the header is then untouched.
int windowHeader(const DisplayType& display, int x1, int y1, int x2, int y2, PCXHEADER& header);

}  // namespace pcx
