#include "platform/graphics/raster.h"

#include <bit>

namespace bgi {

namespace {

/// The eight pixels of a pattern row as the bytes of a word, pixel k (bit
/// 7 - k of the row) in byte k: 1-bits in the colour, 0-bits in colour 0.
uint64_t periodWord(uint8_t bits, uint8_t colour) {
  constexpr uint64_t kEachByte = 0x0101010101010101ULL;
  // Byte k keeps bit 7 - k of the row; a set byte becomes 1, then the colour.
  const uint64_t picked = (bits * kEachByte) & 0x0102040810204080ULL;
  const uint64_t ones = (((picked + 0x7F7F7F7F7F7F7F7FULL) | picked) & 0x8080808080808080ULL) >> 7;
  return ones * colour;
}

}  // namespace

void patternSpan(Screen& s, long y, long x0, long x1, uint8_t bits, uint8_t colour) {
  ++s.counts.spans;
  s.counts.pixels += x1 - x0 + 1;
  uint8_t* row = &s.pixels[static_cast<size_t>(y) * s.width];
  if constexpr (std::endian::native == std::endian::little) {
    // The period, screen-aligned, rotated to start at any pixel and stored
    // eight pixels at a time; the last store may overlap the one before.
    const uint64_t period = periodWord(bits, colour);
    const auto from = [period](long x) { return std::rotr(period, static_cast<int>(8 * (x & 7))); };
    if (x1 - x0 + 1 >= 8) {
      long x = x0;
      for (; x + 7 <= x1; x += 8) {
        const uint64_t eight = from(x);
        std::memcpy(row + x, &eight, 8);
      }
      if (x <= x1) {
        const uint64_t eight = from(x1 - 7);
        std::memcpy(row + x1 - 7, &eight, 8);
      }
    } else {
      const uint64_t eight = from(x0);
      for (long x = x0; x <= x1; ++x) row[x] = static_cast<uint8_t>(eight >> (8 * (x - x0)));
    }
    return;
  }
  uint8_t period[8];
  for (int k = 0; k < 8; ++k) period[k] = (bits >> (7 - k)) & 1 ? colour : 0;
  for (long x = x0; x <= x1; ++x) row[x] = period[x & 7];
}

}  // namespace bgi
