#include "platform/pcx/planes.h"

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__SSE2__) && !defined(KELVANE_PORTABLE)
#include <emmintrin.h>
#define KELVANE_PCX_SSE2 1
#endif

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

#ifdef KELVANE_PCX_SSE2
/// Sixteen colour numbers, the planes' bits of each as two bytes a plane, the first number in
/// bit 7 of the first byte: the numbers are reversed (the first in the top byte), each
/// plane's bit shifted to the top of its byte (a 16-bit shift by at most 7 carries nothing
/// into a top bit) and the top bits gathered, the first number's in bit 15.
void gatherSixteen(const uint8_t* from, int planes, uint8_t* to, size_t bytesPerPlane) {
  __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
  pixels = _mm_shuffle_epi32(pixels, _MM_SHUFFLE(0, 1, 2, 3));
  pixels = _mm_shufflelo_epi16(pixels, _MM_SHUFFLE(2, 3, 0, 1));
  pixels = _mm_shufflehi_epi16(pixels, _MM_SHUFFLE(2, 3, 0, 1));
  pixels = _mm_or_si128(_mm_slli_epi16(pixels, 8), _mm_srli_epi16(pixels, 8));
  const auto put = [&](int plane, __m128i top) {
    const uint16_t bits = static_cast<uint16_t>(_mm_movemask_epi8(top));
    const uint16_t bytes = static_cast<uint16_t>(bits << 8 | bits >> 8);  // the first byte first
    std::memcpy(to + static_cast<size_t>(plane) * bytesPerPlane, &bytes, 2);
  };
  if (planes == 4) {  // the 16-colour displays: the shifts known
    put(0, _mm_slli_epi16(pixels, 7));
    put(1, _mm_slli_epi16(pixels, 6));
    put(2, _mm_slli_epi16(pixels, 5));
    put(3, _mm_slli_epi16(pixels, 4));
    return;
  }
  for (int p = 0; p < planes; ++p) put(p, _mm_sll_epi16(pixels, _mm_cvtsi32_si128(7 - p)));
}
#endif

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
  size_t i = 0;
  if (bits == 1 && std::endian::native == std::endian::little && x >= 0) {
    // The bytes whose eight pixels all lie on the line, a plane at a time.
    const size_t whole = std::min(bytesPerPlane, static_cast<size_t>(std::max(end - x, 0) / 8));
    size_t k = 0;
#ifdef KELVANE_PCX_SSE2
    for (; k + 2 <= whole; k += 2) gatherSixteen(row + x + 8 * k, planes, &out[k], bytesPerPlane);
#endif
    for (int p = 0; p < planes; ++p) {
      uint8_t* plane = out.data() + static_cast<size_t>(p) * bytesPerPlane;
      for (size_t j = k; j < whole; ++j) {
        uint64_t eight;
        std::memcpy(&eight, row + x + 8 * j, 8);
        plane[j] = gatherBits(eight, p);
      }
    }
    i = whole;
  }
  for (; i < bytesPerPlane; ++i) {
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
