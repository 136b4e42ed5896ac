// Reading elements of a binary metafile: the one decoder of element headers
// (short and long form, partitions refused or joined as the caller asks) and
// the reading of a whole element, over any source of bytes: a stream, the
// lister's block buffer or a span of bytes in memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <span>
#include <vector>

#include "formats/encoding.h"

namespace cgm {

/// Outcome of reading an element header.
enum class ReadStatus {
  Ok,           ///< a header was read
  End,          ///< the input ended before the header's first byte
  Truncated,    ///< the input ended inside the header
  Partitioned,  ///< the long-form length word has its partition flag set (refused)
};

/// What a reader does with a long-form length word whose partition flag is set.
enum class Partitions {
  Refuse,  ///< the header reads as ReadStatus::Partitioned
  Join,    ///< the header reads, and `more` says another partition follows
};

/// One element header as read.
struct ElementHeader {
  int code = 0;             ///< class * 100 + identifier
  int length = 0;           ///< parameter bytes (of the first partition), rounded up to even
  int size = 0;             ///< parameter bytes (of the first partition) as the header gives them
  bool more = false;        ///< with Partitions::Join: another partition follows
  uint16_t lengthWord = 0;  ///< the long-form length word as read; 0 in the short form
};

/// How a source gave the next word of a header.
enum class WordRead {
  Whole,  ///< both bytes were there
  None,   ///< the input had ended
  Cut,    ///< the input ended after the first byte
};

/// The next word from `in`, high byte first: the source's own `headerWord` when it
/// has one (a reader with a rule of its own for the end of the input), else two
/// bytes from its `bool byte(int&)`.
template <class Source>
WordRead nextWord(Source& in, uint16_t& word) {
  if constexpr (requires { in.headerWord(word); }) {
    return in.headerWord(word);
  } else {
    int hi, lo;
    if (!in.byte(hi)) return WordRead::None;
    if (!in.byte(lo)) return WordRead::Cut;
    word = static_cast<uint16_t>(joinWord(hi, lo));
    return WordRead::Whole;
  }
}

/// Takes a long-form length word into `header`: the size, the padded length and
/// the partition flag. Returns false when the flag is set and partitions are refused.
inline bool takeLengthWord(uint16_t word, Partitions partitions, ElementHeader& header) {
  header.lengthWord = word;
  header.more = (word & kPartitionFlag) != 0;
  if (header.more && partitions == Partitions::Refuse) return false;
  header.size = word & ~kPartitionFlag;
  header.length = header.size + (header.size & 1);
  return true;
}

/// Reads one element header (one or two words): the element code, the parameter
/// length as given and rounded up to even, and for the long form the length word.
template <class Source>
ReadStatus readHeader(Source& in, ElementHeader& header,
                      Partitions partitions = Partitions::Refuse) {
  uint16_t word = 0;
  WordRead first = nextWord(in, word);
  if (first == WordRead::None) return ReadStatus::End;
  if (first == WordRead::Cut) return ReadStatus::Truncated;
  HeaderWord h = splitHeaderWord(word);
  header.code = h.cls * 100 + h.identifier;
  header.more = false;
  header.lengthWord = 0;
  if (h.lengthField != 31) {
    header.size = h.lengthField;
    header.length = header.size + (header.size & 1);
    return ReadStatus::Ok;
  }
  if (nextWord(in, word) != WordRead::Whole) return ReadStatus::Truncated;
  return takeLengthWord(word, partitions, header) ? ReadStatus::Ok : ReadStatus::Partitioned;
}

/// A stream as a source of bytes.
struct FileBytes {
  std::FILE* in;
  /// Reads one byte; false at the end of the stream.
  bool byte(int& b) {
    b = getc_unlocked(in);
    return b != EOF;
  }
  /// Reads n bytes to `to`; false when the stream holds fewer.
  bool bytes(uint8_t* to, std::size_t n) { return n == 0 || std::fread(to, 1, n, in) == n; }
};

/// Bytes in memory as a source of bytes.
struct SpanBytes {
  std::span<const uint8_t> data;
  std::size_t at = 0;
  /// Reads one byte; false at the end of the span.
  bool byte(int& b) {
    if (at >= data.size()) return false;
    b = data[at++];
    return true;
  }
  /// Reads n bytes to `to`; false, taking the rest, when the span holds fewer.
  bool bytes(uint8_t* to, std::size_t n) {
    std::size_t have = n < left() ? n : left();
    for (std::size_t i = 0; i < have; ++i) to[i] = data[at + i];
    at += have;
    return have == n;
  }
  /// Bytes not yet read.
  std::size_t left() const { return data.size() - at; }
};

/// Outcome of reading a whole element.
enum class ElementRead {
  Ok,         ///< an element was read whole
  End,        ///< the input ended before an element began
  Truncated,  ///< the input ended inside an element
  TooLarge,   ///< the partitions add up to more than the caller's bound
};

/// One element read whole: its code and its parameter bytes, partitions joined,
/// pad bytes dropped.
struct ElementBytes {
  int code = 0;               ///< class * 100 + identifier
  std::vector<uint8_t> data;  ///< the parameter bytes
};

/// Appends n bytes of `in` to `data` and passes the pad byte of an odd n; false
/// when the input ends first.
template <class Source>
bool appendParameters(Source& in, std::size_t n, std::vector<uint8_t>& data) {
  std::size_t start = data.size();
  data.resize(start + n);
  if (!in.bytes(data.data() + start, n)) return false;
  int pad;
  return n % 2 == 0 || in.byte(pad);
}

/// Reads the next element whole, its partitions joined, at most `maxBytes` of
/// parameters. Bytes are stored only as they are read, so a length the input does
/// not hold never takes more room than one partition beyond what the input gives.
template <class Source>
ElementRead readElement(Source& in, ElementBytes& element, std::size_t maxBytes) {
  element.data.clear();
  ElementHeader header;
  ReadStatus status = readHeader(in, header, Partitions::Join);
  if (status == ReadStatus::End) return ElementRead::End;
  if (status != ReadStatus::Ok) return ElementRead::Truncated;
  element.code = header.code;
  for (;;) {
    auto size = static_cast<std::size_t>(header.size);
    if (element.data.size() + size > maxBytes) return ElementRead::TooLarge;
    if (!appendParameters(in, size, element.data)) return ElementRead::Truncated;
    if (!header.more) return ElementRead::Ok;
    uint16_t word = 0;
    if (nextWord(in, word) != WordRead::Whole) return ElementRead::Truncated;
    takeLengthWord(word, Partitions::Join, header);
  }
}

}  // namespace cgm
