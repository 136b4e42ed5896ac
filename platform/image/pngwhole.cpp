/*
 * Builds a truecolour PNG in memory, then writes signature, IHDR, a single IDAT and IEND in that
 * order. encodeWhole copies the pixels into filter-prefixed rows, compresses them in one call and
 * hands the result to writeChunk, which frames it using putWord. Output starts only after
 * compression, so a failed buffer allocation or compression leaves `out` untouched, while a failed
 * write can leave it partly written.
 */
#include "platform/image/pngwhole.h"

#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <memory>
#include <new>
#include <string_view>
#include <vector>

namespace img {

namespace {

void putWord(std::vector<uint8_t>& to, uint32_t v) {
  // Most significant byte first, as PNG requires: 640 becomes 00 00 02 80.
  for (int shift = 24; shift >= 0; shift -= 8) to.push_back(static_cast<uint8_t>(v >> shift));
}

/// One chunk: length, type, data and the CRC of type and data.
bool writeChunk(OutFile& out, std::string_view type, const uint8_t* data, size_t size) {
  std::vector<uint8_t> head;
  putWord(head, static_cast<uint32_t>(size));
  head.insert(head.end(), type.begin(), type.end());
  // Starts past the four length bytes; `type` must be exactly four characters for this to cover
  // it.
  uLong crc = crc32(0, head.data() + 4, 4);
  for (size_t at = 0; at < size;) {
    // zlib counts in uInt, which can be narrower than size_t, so 2.5 GiB is summed in three
    // pieces.
    uInt piece = static_cast<uInt>(std::min<size_t>(size - at, 1u << 30));
    crc = crc32(crc, data + at, piece);
    at += piece;
  }
  std::vector<uint8_t> tail;
  putWord(tail, static_cast<uint32_t>(crc));
  return out.write(head) && (size == 0 || out.write({data, size})) && out.write(tail);
}

struct CompressorGone {
  void operator()(libdeflate_compressor* c) const { libdeflate_free_compressor(c); }
};

}  // namespace

bool encodeWhole(OutFile& out, const RgbImage& image) {
  std::unique_ptr<libdeflate_compressor, CompressorGone> compressor(libdeflate_alloc_compressor(1));
  if (!compressor) return false;
  const size_t row = static_cast<size_t>(image.width) * 3;
  const size_t height = static_cast<size_t>(image.height);
  // Left uninitialised: every byte of the rows is written, of the output only what is used.
  const size_t length = (row + 1) * height;
  // The worst-case size, so the compression below cannot run out of room.
  const size_t bound = libdeflate_zlib_compress_bound(compressor.get(), length);
  std::unique_ptr<uint8_t[]> rows(new (std::nothrow) uint8_t[length]);
  std::unique_ptr<uint8_t[]> packed(new (std::nothrow) uint8_t[bound]);
  if (!rows || !packed) return false;
  for (size_t y = 0; y < height; ++y) {
    // With width 2, a row is 6 bytes: row 1 starts at offset 7, its pixels at 8.
    uint8_t* to = rows.get() + y * (row + 1);
    to[0] = 0;  // filter type None
    std::copy_n(image.rgb.data() + y * row, row, to + 1);
  }
  size_t size = libdeflate_zlib_compress(compressor.get(), rows.get(), length, packed.get(), bound);
  if (size == 0) return false;
  static constexpr std::array<uint8_t, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> header;
  putWord(header, static_cast<uint32_t>(image.width));
  putWord(header, static_cast<uint32_t>(image.height));
  // 8 bits a sample, truecolour, deflate, adaptive filtering, no interlace
  header.insert(header.end(), {8, 2, 0, 0, 0});
  return out.write(kSignature) && writeChunk(out, "IHDR", header.data(), header.size()) &&
         writeChunk(out, "IDAT", packed.get(), size) && writeChunk(out, "IEND", nullptr, 0);
}

}  // namespace img
