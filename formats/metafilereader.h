// Reading a binary metafile through a buffer of its own, filled by large block
// reads: bytes, big-endian words and element headers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>

#include "formats/elementreader.h"
#include "formats/encoding.h"

namespace cgm {

/// Reads a metafile stream in blocks; the stream stays owned by the caller and
/// is read from its current position.
class MetafileReader {
 public:
  explicit MetafileReader(std::FILE* in);

  /// Reads one byte; false at the end of the input.
  bool byte(int& b) {
    if (pos_ == end_ && !refill()) return false;
    b = buffer_[pos_++];
    return true;
  }

  /// Reads one big-endian word; false, taking nothing, when fewer than two bytes
  /// are left (a lone last byte is consumed).
  bool word(int16_t& w) {
    if (end_ - pos_ >= 2) {
      w = joinWord(buffer_[pos_], buffer_[pos_ + 1]);
      pos_ += 2;
      return true;
    }
    int hi, lo;
    if (!byte(hi) || !byte(lo)) return false;
    w = joinWord(hi, lo);
    return true;
  }

  /// Reads n bytes to `to`; false when the input holds fewer.
  bool bytes(uint8_t* to, std::size_t n);

  /// Reads one element header, partitions refused.
  ReadStatus header(ElementHeader& h) { return readHeader(*this, h); }

  /// Skips up to n bytes; returns how many were there.
  std::size_t skip(std::size_t n);

  /// Bytes already in the buffer, at least `want` of them when the input holds
  /// that many; the caller takes them with take().
  std::size_t ready(std::size_t want);

  /// The unread bytes in the buffer.
  const unsigned char* data() const { return buffer_.get() + pos_; }

  /// Takes n bytes of those ready().
  void take(std::size_t n) { pos_ += n; }

 private:
  bool refill();

  std::FILE* in_;
  std::unique_ptr<unsigned char[]> buffer_;
  std::size_t pos_ = 0;
  std::size_t end_ = 0;
};

}  // namespace cgm
