// The builder's output: whole elements gathered in a block of its own and
// handed to the stream a block at a time, one write for many elements. The
// parameter words of the element being built stand in the block already, where
// the element will lie, so that finishing it lays out only its header.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string_view>

#include "formats/encoding.h"

namespace mfbuild {

/// Bytes gathered before they go to the stream; far more than one element
/// (at most 4 + 32766 bytes) holds.
inline constexpr std::size_t kOutputBlock = 256 * 1024;

/// Most parameter words of one element: a long-form length word holds 32767 at
/// most, and the builder writes even lengths only.
inline constexpr std::size_t kMaxWords = 32766 / 2;

/// Bytes beyond an element's words that may be stored too: room to store
/// words kWordCopy bytes at a time.
inline constexpr std::size_t kWordCopy = 16;

/// Gives the stream the elements go to, or null when it cannot be opened.
using OpenStream = std::function<std::FILE*()>;

/// Writes elements to a stream through a block of its own, so that the stream
/// needs no buffer (main turns its buffering off). Every write is checked: a
/// failed one makes the call that met it return false, with errno telling why.
class BlockWriter {
 public:
  /// Writes to `out`, which stays owned by the caller.
  explicit BlockWriter(std::FILE* out);
  /// Asks `open` for the stream when the first element arrives, so that an input
  /// that yields no element leaves nothing created. When it gives null, that
  /// element's call and every later one return false, and openFailed() is true.
  explicit BlockWriter(OpenStream open);

  /// True once an element has been appended.
  bool wroteAny() const { return wroteAny_; }
  /// True when the stream could not be opened.
  bool openFailed() const { return openFailed_; }

  /// Where the parameter words of the next word element go, each high byte
  /// first: kMaxWords words and kWordCopy bytes more may be stored there.
  /// Moves with every element appended.
  uint16_t* words() const {
    // The block is storage for words: each is stored and read as a uint16_t.
    // They follow the place of a short-form header, which most elements have.
    return reinterpret_cast<uint16_t*>(end_ + 2);
  }

  /// Appends an element of the first `count` words at words(), which then
  /// points past it; `head` is its header word with a zero length field
  /// (cgm::makeHeaderWord(code, 0)).
  bool wordElement(uint16_t head, std::size_t count) {
    if (!ready()) return false;
    if (!roomFor(count) && !flushBefore(count)) return false;
    layOut(head, count);
    return true;
  }

  /// wordElement when the stream is open and the block has room for the
  /// element, without a call; false, appending nothing, otherwise.
  bool wordElementInPlace(uint16_t head, std::size_t count) {
    if (out_ == nullptr || !roomFor(count)) return false;
    wroteAny_ = true;
    layOut(head, count);
    return true;
  }

  /// Appends a string element: its count byte, its characters and a zero pad
  /// byte when 1 + count is odd, as cgm::writeString lays them out.
  bool stringElement(int code, std::string_view text);

  /// Hands the gathered bytes to the stream.
  bool flush();

 private:
  /// A word as it lies in the file, high byte first.
  static uint16_t inFileOrder(uint16_t word) {
    if constexpr (std::endian::native == std::endian::little)
      word = static_cast<uint16_t>(word << 8 | word >> 8);
    return word;
  }
  /// True when an element of `count` words fits in the block after the bytes gathered.
  bool roomFor(std::size_t count) const {
    // Within the block's room whatever the count (kMaxWords at most).
    return end_ + 2 * count <= lastHeader_;
  }
  /// Lays out the header in front of the `count` words at words().
  void layOut(uint16_t head, std::size_t count) {
    // The header goes in as words too: a store of bytes could alias any state.
    uint16_t* at = reinterpret_cast<uint16_t*>(end_);
    std::size_t size = 2 * count;
    if (size < cgm::kLongFormLength) {
      at[0] = inFileOrder(static_cast<uint16_t>(head | size));
      end_ += 2 + size;
    } else {
      // The words move up a word for the length word, from the last one.
      for (std::size_t i = count; i > 0; --i) at[i + 1] = at[i];
      at[0] = inFileOrder(static_cast<uint16_t>(head | cgm::kLongFormLength));
      at[1] = inFileOrder(static_cast<uint16_t>(size));
      end_ += 4 + size;
    }
  }
  bool append(const void* bytes, std::size_t size);
  /// Hands the gathered bytes to the stream and moves the `count` words at
  /// words() to the start of the block.
  bool flushBefore(std::size_t count);
  /// Opens the stream for the first element; false when it cannot be.
  bool ready() {
    wroteAny_ = true;
    return out_ != nullptr || openNow();
  }
  bool openNow();

  OpenStream open_;
  std::FILE* out_;
  bool wroteAny_ = false;
  bool openFailed_ = false;
  std::unique_ptr<unsigned char[]> block_;
  unsigned char* end_;               ///< end of the bytes gathered, even between elements
  const unsigned char* lastHeader_;  ///< the last place of a header in the block
};

}  // namespace mfbuild
