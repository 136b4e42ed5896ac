// Run-length encoding of one plane line.
#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/pcx/pcx.h"

namespace pcx {

namespace {

/// The length of the run of line[0] from there, at most `longest`: eight bytes compared
/// at once while eight remain.
size_t runLength(const uint8_t* line, size_t longest) {
  const uint8_t byte = line[0];
  const uint64_t pattern = 0x0101010101010101ULL * byte;
  size_t run = 1;
  for (; run + 8 <= longest; run += 8) {
    uint64_t eight;
    std::memcpy(&eight, line + run, 8);
    if (const uint64_t differ = eight ^ pattern; differ != 0) {
      return run + static_cast<size_t>(std::endian::native == std::endian::little
                                           ? std::countr_zero(differ)
                                           : std::countl_zero(differ)) /
                       8;
    }
  }
  while (run < longest && line[run] == byte) ++run;
  return run;
}

}  // namespace

void encodeLine(const uint8_t* line, size_t length, std::vector<uint8_t>& out) {
  constexpr size_t kLongestRun = 63;
  // Written a chunk at a time: a run takes at most two bytes.
  uint8_t chunk[256];
  size_t used = 0;
  size_t i = 0;
  while (i < length) {
    const uint8_t byte = line[i];
    const size_t run = runLength(line + i, std::min(length - i, kLongestRun));
    if (used + 2 > sizeof chunk) {
      out.insert(out.end(), chunk, chunk + used);
      used = 0;
    }
    // A lone byte below C0h stands for itself; anything else needs a count byte.
    if (run > 1 || byte >= 0xC0) chunk[used++] = static_cast<uint8_t>(0xC0 | run);
    chunk[used++] = byte;
    i += run;
  }
  out.insert(out.end(), chunk, chunk + used);
}

}  // namespace pcx
