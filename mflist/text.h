// The text of a listing as it is made: lines put into a block, which goes to
// the output once it is full.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "formats/textwrite.h"
#include "mflist/blockoutput.h"
#include "mflist/codelines.h"

namespace mflist {

/// The text being written, gathered in a block and handed to the output a
/// block at a time: after every line end that reaches kFlushAt. Every line is
/// put whole and then ended with lineEnd(). The output is given with to()
/// before the first block goes out.
class Text {
 public:
  /// The text is handed to the output in blocks of about this size.
  static constexpr std::size_t kFlushAt = 256 * 1024;
  /// Room for one more line beyond kFlushAt: the longest is a string of 254
  /// characters or an elements-list line with its name (a code line is copied
  /// as CodeLines::kCopy bytes, a field as 8).
  static constexpr std::size_t kLineRoom = 1024;

  Text() : output_(kFlushAt + kLineRoom), at_(output_.block()) {}
  ~Text() { output_.send(mark(), true); }
  Text(const Text&) = delete;
  Text& operator=(const Text&) = delete;

  void put(std::string_view s) {
    std::memcpy(at_, s.data(), s.size());
    at_ += s.size();
  }
  void put(char c) { *at_++ = c; }
  /// A word's seven-column field and a tab.
  void field(const cgm::ValueFields& fields, int16_t w) {
    std::memcpy(at_, &fields[static_cast<uint16_t>(w)], 8);
    at_ += 8;
  }
  /// A code line, copied whole with the bytes after it.
  void codeLine(const CodeLines::Line& line) {
    std::memcpy(at_, line.text, CodeLines::kCopy);
    at_ += line.size;
    flushIfFull();
  }
  /// Any integer right-aligned in at least `width` columns.
  void number(long v, int width) {
    scratch_.clear();
    cgm::appendInt(scratch_, v, width);
    put(scratch_);
  }
  /// Ends the line; a tab just written (after a field) is replaced.
  void lineEndAfterField() {
    at_[-1] = '\r';
    *at_++ = '\n';
    flushIfFull();
  }
  void lineEnd() {
    put(cgm::kLineEnd);
    flushIfFull();
  }
  /// The text of the line being put, from `start` (an offset from mark()).
  std::string_view since(std::size_t start) const {
    return {output_.block() + start, mark() - start};
  }
  std::size_t mark() const { return static_cast<std::size_t>(at_ - output_.block()); }

  // A run of lines may be put through a pointer of the caller's own, which
  // stays in a register where at_ would be read again after every character
  // stored: at() is where the next line goes; once a line's end is at or past
  // due(), the caller hands the pointer back with moveTo() and continues from
  // at() after flushIfFull(). The run ends with moveTo().
  char* at() const { return at_; }
  const char* due() const { return output_.block() + kFlushAt; }
  void moveTo(char* at) { at_ = at; }
  void flushIfFull() {
    if (mark() >= kFlushAt) {
      output_.send(mark(), false);
      at_ = output_.block();
    }
  }
  void to(std::FILE* out) { output_.to(out); }
  /// Waits until every block handed out is written, so that a message that
  /// follows comes after them on a shared terminal or pipe.
  void settle() { output_.settle(); }

 private:
  BlockOutput output_;
  char* at_;
  std::string scratch_;
};

}  // namespace mflist
