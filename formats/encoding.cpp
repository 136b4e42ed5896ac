/*
 * Writes metafile elements to a C stream: the whole-element writers send a header, then the
 * parameters. They test for failure only at the end, which suffices because a stream's error flag
 * stays set until cleared.
 */
#include "formats/encoding.h"

namespace cgm {

bool writeWord(std::FILE* out, int16_t word) {
  auto u = static_cast<uint16_t>(word);
  std::putc(u >> 8, out);
  std::putc(u & 0xFF, out);
  return !std::ferror(out);
}

std::size_t headerBytes(int code, int length, unsigned char* out) {
  auto put = [&](std::size_t at, uint16_t word) {
    out[at] = static_cast<unsigned char>(word >> 8);
    out[at + 1] = static_cast<unsigned char>(word & 0xFF);
  };
  // A length of exactly 31 already needs the long form, as field value 31 announces it: it gives
  // field 31 and length word 32.
  if (length < 31) {
    put(0, makeHeaderWord(code, length));
    return 2;
  }
  put(0, makeHeaderWord(code, 31));
  put(2, static_cast<uint16_t>(length + (length & 1)));
  return 4;
}

bool writeHeader(std::FILE* out, int code, int length) {
  unsigned char bytes[kMaxHeaderBytes];
  std::size_t size = headerBytes(code, length, bytes);
  return std::fwrite(bytes, 1, size, out) == size && !std::ferror(out);
}

bool writeString(std::FILE* out, std::string_view text) {
  std::putc(static_cast<unsigned char>(text.size()), out);
  std::fwrite(text.data(), 1, text.size(), out);
  if ((1 + text.size()) % 2 != 0) std::putc(0, out);
  return !std::ferror(out);
}

bool writeWordElement(std::FILE* out, int code, const int16_t* words, size_t count) {
  writeHeader(out, code, static_cast<int>(2 * count));
  for (size_t i = 0; i < count; ++i) writeWord(out, words[i]);
  return !std::ferror(out);
}

bool writeStringElement(std::FILE* out, int code, std::string_view text) {
  // The added 1 is the count byte. The short form leaves the pad out, so "AB" gives length 3
  // though four bytes follow.
  writeHeader(out, code, static_cast<int>(1 + text.size()));
  return writeString(out, text);
}

}  // namespace cgm
