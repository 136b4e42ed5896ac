// Bytes judged eight at a time as one 64-bit word, the first byte lowest: the
// helpers shared by the line-feed search, the field reader and the
// restructurer's plain-line search.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace cgm {

static_assert(std::endian::native == std::endian::little, "bytes are read as little-endian words");

/// A byte repeated in every byte of a 64-bit word.
constexpr uint64_t repeated(unsigned char byte) { return uint64_t{0x0101010101010101} * byte; }

/// The bytes of `w` that equal `byte`, each marked by its top bit and no other
/// bit set (exact: no carry runs from one byte into the next).
constexpr uint64_t bytesEqual(uint64_t w, unsigned char byte) {
  uint64_t x = w ^ repeated(byte);
  return ~(((x & repeated(0x7F)) + repeated(0x7F)) | x) & repeated(0x80);
}

/// The word whose low bytes are `bytes` (at most eight), the first lowest, as
/// loadWord would load them: for comparing a word loaded from a line.
constexpr uint64_t wordOf(std::string_view bytes) {
  uint64_t w = 0;
  for (std::size_t i = bytes.size(); i-- > 0;) w = w << 8 | static_cast<unsigned char>(bytes[i]);
  return w;
}

/// A 64-bit word of the eight bytes at `p`, the first byte lowest.
inline uint64_t loadWord(const char* p) {
  uint64_t w;
  std::memcpy(&w, p, 8);
  return w;
}

/// A 64-bit word of the seven bytes at `p` (the top byte zero), read without
/// touching p[7]: two overlapping 32-bit loads joined in a register (a copy
/// of seven bytes through memory would stall the load that follows it).
inline uint64_t loadSeven(const char* p) {
  uint32_t low, high;
  std::memcpy(&low, p, 4);
  std::memcpy(&high, p + 3, 4);
  return uint64_t{low} | uint64_t{high} << 24;
}

}  // namespace cgm
