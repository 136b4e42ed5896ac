// The binary metafile encoding: 16-bit big-endian words, element headers in the
// short and the long form as written, strings with a count byte and a pad byte.
// Reading elements is formats/elementreader.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "formats/elements.h"

namespace cgm {

/// Element codes the programs name (class * 100 + identifier).
enum ElementCode : int {
  kNoOp = 0,
  kBeginMetafile = 1,
  kEndMetafile = 2,
  kBeginPicture = 3,
  kBeginPictureBody = 4,
  kEndPicture = 5,
  kMetafileDescription = 102,
  kMetafileElementsList = 111,
  kColourValueExtent = 110,
  kMetafileDefaultsReplacement = 112,
  kPolyline = 401,
  kPolygon = 407,
  kInteriorStyle = 522,
  kApplicationData = 702,
};

/// Splits a code into the class (code / 100) and identifier (code - 100 * class).
constexpr int codeClass(int code) { return code / 100; }
constexpr int codeIdentifier(int code) { return code - 100 * (code / 100); }

/// The fields of an element header word.
struct HeaderWord {
  int cls;          ///< bits 15-12
  int identifier;   ///< bits 11-5
  int lengthField;  ///< bits 4-0; 31 announces the long form
};

/// Splits a header word into its fields (the class taken unsigned).
constexpr HeaderWord splitHeaderWord(uint16_t h) { return {h >> 12, (h >> 5) & 0x7F, h & 0x1F}; }

/// Header word for a code and a short-form length field (0-31).
constexpr uint16_t makeHeaderWord(int code, int lengthField) {
  return static_cast<uint16_t>((codeClass(code) << 12) | (codeIdentifier(code) << 5) |
                               (lengthField & 0x1F));
}

/// Bit 15 of a long-form length word: the element is partitioned.
constexpr uint16_t kPartitionFlag = 0x8000;

/// The word of two bytes, high byte first.
constexpr int16_t joinWord(int hi, int lo) {
  return static_cast<int16_t>(static_cast<uint16_t>((hi << 8) | lo));
}

/// Writes a word high byte first; false when the stream reports an error.
bool writeWord(std::FILE* out, int16_t word);

/// Most bytes of an element header (the long form).
inline constexpr std::size_t kMaxHeaderBytes = 4;

/// Lays out the header for a code and a parameter length at `out` (room for
/// kMaxHeaderBytes): the short form with the exact length below 31, else the
/// long form with the length rounded up to even. Returns the bytes laid out.
std::size_t headerBytes(int code, int length, unsigned char* out);

/// Writes the header for a code and a parameter length as headerBytes lays it out.
bool writeHeader(std::FILE* out, int code, int length);

/// Writes a string parameter: count byte, characters, and a zero pad byte when
/// 1 + count is odd. The count must be below 256.
bool writeString(std::FILE* out, std::string_view text);

/// Writes a whole element of words: header, then the words in order.
bool writeWordElement(std::FILE* out, int code, const int16_t* words, size_t count);

/// Writes a whole string element: header with length 1 + count, then the string.
bool writeStringElement(std::FILE* out, int code, std::string_view text);

}  // namespace cgm
