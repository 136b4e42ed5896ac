// Finding line feeds a block at a time: the line reader marks every line feed
// of 64 bytes in one bit mask, so that each line's end is the next set bit
// rather than the end of a search that starts where the last line ended.
#pragma once

#include <cstddef>
#include <cstdint>

#include "formats/simd.h"
#include "formats/words64.h"

#if defined(KELVANE_SSE2)
#include <emmintrin.h>
#endif

namespace cgm {

/// Bytes judged by one lineFeeds call, one bit of its mask each.
inline constexpr std::size_t kFeedBlock = 64;

namespace detail {

/// The line feeds among the eight bytes of `w` (the first byte lowest) as the
/// low eight bits, bit i for byte i: the top bits of the matching bytes
/// gathered by one multiplication.
constexpr uint64_t lineFeedsOfWord(uint64_t w) {
  return ((bytesEqual(w, '\n') >> 7) * 0x0102040810204080) >> 56;
}

}  // namespace detail

/// Marks the line feeds among the kFeedBlock bytes at `p`: bit i is set when
/// p[i] is '\n'. Sixteen bytes at a time with SSE2 (every x86-64 has it), else
/// eight at a time in 64-bit words (formats/simd.h chooses).
inline uint64_t lineFeeds(const char* p) {
#if defined(KELVANE_SSE2)
  // Four loads spelled out: a loop of them stays a loop with a shift by a variable.
  const __m128i feed = _mm_set1_epi8('\n');
  auto bitsAt = [&](std::size_t at) {
    __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + at));
    return uint64_t{static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, feed)))};
  };
  return bitsAt(0) | bitsAt(16) << 16 | bitsAt(32) << 32 | bitsAt(48) << 48;
#else
  uint64_t mask = 0;
  for (std::size_t at = 0; at < kFeedBlock; at += 8) {
    mask |= detail::lineFeedsOfWord(loadWord(p + at)) << at;
  }
  return mask;
#endif
}

}  // namespace cgm
