// The builder's output: whole elements gathered in a block of its own and
// handed to the stream a block at a time, one write for many elements.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <span>
#include <string_view>

namespace mfbuild {

/// Bytes gathered before they go to the stream; far more than one element
/// (at most 4 + 32766 bytes) holds.
inline constexpr std::size_t kOutputBlock = 256 * 1024;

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

  /// Appends an element of parameter words, each already high byte first.
  bool wordElement(int code, std::span<const uint16_t> words);

  /// Appends a string element: its count byte, its characters and a zero pad
  /// byte when 1 + count is odd, as cgm::writeString lays them out.
  bool stringElement(int code, std::string_view text);

  /// Hands the gathered bytes to the stream.
  bool flush();

 private:
  bool append(const void* bytes, std::size_t size);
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
  std::size_t used_ = 0;  ///< bytes gathered in block_
};

}  // namespace mfbuild
