// The buffers that hold one point list while it is read and drawn.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>

#include "rastel/types.h"

namespace rastel {

/// The largest parameter length an element can carry, rounded up to even.
constexpr int kMaxParameterBytes = 32768;
/// Points of the largest point list.
constexpr int kMaxPoints = kMaxParameterBytes / 4;

/// Bytes the metafile stream reads at a time.
constexpr size_t kStreamBlock = size_t{1} << 16;

/// One point list: the raw bytes as read, then its words in host order as
/// x, y pairs, with room for the closing point of a polygon; and the block
/// buffer of the metafile stream that openCGM opens (the stream must be
/// closed before the PointBuffer goes).
struct PointBuffer {
  std::array<uint8_t, kMaxParameterBytes> inBuff;  ///< parameter bytes as read
  std::array<int, 2 * (kMaxPoints + 1)> points;    ///< x, y pairs
  std::array<char, kStreamBlock> stream;           ///< the metafile stream's buffer
};

/// Reads `len` parameter bytes and converts them to points. Returns the number
/// of x, y pairs, or -1 when the file ends before `len` bytes were read.
int readPoints(std::FILE* CGMfile, int len, PointBuffer& buffer);

/// Widens `box` to hold the first `count` points of the buffer.
void widenBox(limit& box, const PointBuffer& buffer, int count);

}  // namespace rastel
