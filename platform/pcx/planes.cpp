#include "platform/pcx/planes.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace pcx {

namespace {

/// Bit p of each of eight colour numbers, the first in bit 7: the eight bytes
/// are loaded as one word, bit p of each byte masked, and a multiplication
/// gathers the eight bits into the top byte (no two products meet or carry).
uint8_t gatherBits(uint64_t eight, int plane) {
  constexpr uint64_t kLowBits = 0x0101010101010101ULL;
  constexpr uint64_t kGather = 0x8040201008040201ULL;
  return static_cast<uint8_t>((((eight >> plane) & kLowBits) * kGather) >> 56);
}

/// The byte of `plane` for the pixels from px on, one pixel at a time.
uint8_t slowByte(const uint8_t* row, long px, int end, int bits, int plane) {
  const int perByte = 8 / bits, mask = (1 << bits) - 1, shift = plane * bits;
  uint8_t byte = 0;
  for (int k = 0; k < perByte; ++k, ++px) {
    if (px >= 0 && px < end)
      byte = static_cast<uint8_t>(byte | ((row[px] >> shift) & mask) << (8 - bits * (k + 1)));
  }
  return byte;
}

}  // namespace

void readPlaneLines(const bgi::Screen& screen, const DisplayType& display, int y, int x,
                    size_t bytesPerPlane, std::span<uint8_t> out) {
  std::fill(out.begin(), out.end(), 0);
  if (y < 0 || y >= screen.height) return;
  const int bits = display.bitpx, perByte = 8 / bits;
  const int end = std::min(display.width, screen.width);
  const int planes = static_cast<int>(std::min(out.size() / std::max<size_t>(bytesPerPlane, 1),
                                               static_cast<size_t>(display.nplanes)));
  const uint8_t* row = screen.pixels.data() + static_cast<size_t>(y) * screen.width;
  for (size_t i = 0; i < bytesPerPlane; ++i) {
    const long px = x + static_cast<long>(i) * perByte;
    const bool whole = bits == 1 && px >= 0 && px + 8 <= end;
    if (whole && std::endian::native == std::endian::little) {
      uint64_t eight;
      std::memcpy(&eight, row + px, 8);
      for (int p = 0; p < planes; ++p) out[p * bytesPerPlane + i] = gatherBits(eight, p);
    } else if (px < end) {
      for (int p = 0; p < planes; ++p) out[p * bytesPerPlane + i] = slowByte(row, px, end, bits, p);
    }
  }
}

void readPlaneLine(const bgi::Screen& screen, const DisplayType& display, int plane, int y, int x,
                   std::span<uint8_t> out) {
  std::fill(out.begin(), out.end(), 0);
  if (y < 0 || y >= screen.height) return;
  const int end = std::min(display.width, screen.width);
  const uint8_t* row = screen.pixels.data() + static_cast<size_t>(y) * screen.width;
  const int perByte = 8 / display.bitpx;
  for (size_t i = 0; i < out.size(); ++i) {
    out[i] = slowByte(row, x + static_cast<long>(i) * perByte, end, display.bitpx, plane);
  }
}

}  // namespace pcx
