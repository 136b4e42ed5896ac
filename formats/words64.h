// Bytes judged eight at a time as one 64-bit word, the first byte lowest: the
// helpers shared by the line-feed search and the field reader.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

namespace cgm::detail {

static_assert(std::endian::native == std::endian::little, "bytes are read as little-endian words");

/// A byte repeated in every byte of a 64-bit word.
constexpr uint64_t repeated(unsigned char byte) { return uint64_t{0x0101010101010101} * byte; }

/// A 64-bit word of the eight bytes at `p`, the first byte lowest.
inline uint64_t loadWord(const char* p) {
  uint64_t w;
  std::memcpy(&w, p, 8);
  return w;
}

}  // namespace cgm::detail
