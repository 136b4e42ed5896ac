#include "platform/pcx/planes.h"

#include <algorithm>

namespace pcx {

void readPlaneLine(const bgi::Screen& screen, const DisplayType& display, int plane, int y, int x,
                   std::span<uint8_t> out) {
  std::fill(out.begin(), out.end(), 0);
  if (y < 0 || y >= screen.height) return;
  const int bits = display.bitpx, perByte = 8 / bits, mask = (1 << bits) - 1;
  const int shift = plane * bits;
  const int end = std::min(display.width, screen.width);
  const uint8_t* row = screen.pixels.data() + static_cast<size_t>(y) * screen.width;
  for (size_t i = 0; i < out.size(); ++i) {
    uint8_t byte = 0;
    for (int k = 0; k < perByte; ++k) {
      const long px = x + static_cast<long>(i) * perByte + k;
      if (px >= 0 && px < end)
        byte = static_cast<uint8_t>(byte | ((row[px] >> shift) & mask) << (8 - bits * (k + 1)));
    }
    out[i] = byte;
  }
}

}  // namespace pcx
