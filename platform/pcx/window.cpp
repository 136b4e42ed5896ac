/*
 * Turns a requested window into a header whose lines start on a video byte and hold an even number
 * of bytes.
 */
#include "platform/pcx/window.h"

#include <algorithm>

namespace pcx {

int windowHeader(const DisplayType& display, int x1, int y1, int x2, int y2, PCXHEADER& header) {
  // A negative edge turns into a huge unsigned value, so one comparison rejects both sides.
  if (static_cast<unsigned>(x1) >= static_cast<unsigned>(display.width) ||
      static_cast<unsigned>(y1) >= static_cast<unsigned>(display.height)) {
    return kBadWindow;
  }
  x2 = std::min(x2, display.width - 1);
  y2 = std::min(y2, display.height - 1);
  if (x2 < x1 || y2 < y1) return kBadWindow;
  const int perByte = 8 / display.bitpx;
  const int left = x1 - x1 % perByte;
  // At 1 bit per pixel, x1 = 13 and x2 = 30 give left 8 and 23 pixels in 3 bytes, which bplin
  // rounds up to 4.
  const int bytes = ((x2 - left + 1) * display.bitpx + 7) / 8;
  // The reset clears the colour map too, so toolkitMap has to run afterwards.
  header = PCXHEADER{};
  header.bitpx = static_cast<uint8_t>(display.bitpx);
  header.x1 = static_cast<uint16_t>(left);
  header.y1 = static_cast<uint16_t>(y1);
  header.x2 = static_cast<uint16_t>(x2);
  header.y2 = static_cast<uint16_t>(y2);
  header.hres = static_cast<uint16_t>(display.width);
  header.vres = static_cast<uint16_t>(display.height);
  header.nplanes = static_cast<uint8_t>(display.nplanes);
  header.bplin = static_cast<uint16_t>(bytes + (bytes & 1));
  return kSuccess;
}

}  // namespace pcx
