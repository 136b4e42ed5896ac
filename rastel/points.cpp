/*
 * Turns the big-endian bytes of a point list into signed coordinates and grows a box over them;
 * widenBox relies on the pairs that readPoints has left in the same PointBuffer.
 */
#include "rastel/points.h"

#include <algorithm>

namespace rastel {

int readPoints(std::FILE* CGMfile, int len, PointBuffer& buffer) {
  auto size = static_cast<size_t>(std::clamp(len, 0, kMaxParameterBytes));
  if (std::fread(buffer.inBuff.data(), 1, size, CGMfile) != size) return -1;
  size_t words = size / 2;
  for (size_t i = 0; i < words; ++i) {
    // The detour through int16_t restores the sign: bytes FF FE make 65534, stored as -2.
    auto word = static_cast<uint16_t>((buffer.inBuff[2 * i] << 8) | buffer.inBuff[2 * i + 1]);
    buffer.points[i] = static_cast<int16_t>(word);
  }
  return static_cast<int>(words / 2);
}

void widenBox(limit& box, const PointBuffer& buffer, int count) {
  for (int i = 0; i < count; ++i) {
    auto x = static_cast<int16_t>(buffer.points[2 * i]);
    auto y = static_cast<int16_t>(buffer.points[2 * i + 1]);
    box.min.x = std::min(box.min.x, x);
    box.min.y = std::min(box.min.y, y);
    box.max.x = std::max(box.max.x, x);
    box.max.y = std::max(box.max.y, y);
  }
}

}  // namespace rastel
