// The builder's state machine: code lines start elements, data lines fill their
// parameters, and each element is written when the next code line arrives.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "formats/encoding.h"
#include "formats/textread.h"
#include "mfbuild/blockwriter.h"
#include "mfbuild/transform.h"

namespace mfbuild {

/// Longest string the count byte can carry (255 is reserved for long strings).
inline constexpr std::size_t kMaxStringLength = 254;

/// Most parameter words of one element: a long-form length word holds 32767 at
/// most, and the builder writes even lengths only.
inline constexpr std::size_t kMaxWords = 32766 / 2;

/// Highest element code with a header of its own (class 15, identifier 99).
inline constexpr long kMaxCode = 1599;

/// How a build ended.
enum class Status {
  Done,         ///< the whole input was read and every element written
  Unencodable,  ///< the input holds something the binary encoding cannot carry
  NotText,      ///< the first line holds binary data: no text form (a binary metafile?)
  NoElement,    ///< the whole input was read and yielded no element to write
  ReadFailed,   ///< the input could not be read
  OpenFailed,   ///< the output could not be opened for the first element
  WriteFailed,  ///< the output could not be written
};

/// Builds a binary metafile from the text form, one element at a time.
class Builder {
 public:
  /// Writes to `out`, which stays owned by the caller.
  explicit Builder(std::FILE* out);
  /// Opens the output through `open` only when the first element is written.
  explicit Builder(OpenStream open);

  /// Reads every line of the input and writes the elements it holds.
  Status run(cgm::LineReader& in);

  /// For Status::Unencodable: the input line and what it holds.
  long errorLine() const { return errorLine_; }
  const std::string& errorText() const { return errorText_; }

  /// For Status::ReadFailed and Status::WriteFailed: the system's error number
  /// (errno) when the failure was met.
  int errorNumber() const { return errorNumber_; }

  /// For Status::NoElement: whether the input held a code line at all.
  bool sawCode() const { return sawCode_; }

 private:
  void doDirective(std::string_view line, cgm::LineReader& in);
  void doDataLine(std::string_view line);
  bool appendPointRun(cgm::LineReader& in, std::string_view& line);
  /// Appends the point of a point line as the lister writes it at `words` and
  /// counts it there. False, changing nothing, for any other line (a directive,
  /// which begins with a full stop, among them) and for a point that would
  /// fail; the general path then takes the line.
  bool appendPoint(std::string_view line, std::size_t& words) {
    int16_t a = 0, b = 0;
    if (!cgm::scanWordPair(line, a, b) || words + 2 > kMaxWords) return false;
    // The identity maps every word to itself: no need to go through floats.
    Point16 p = transformed_ ? mapPoint(transform_, a, b) : Point16{a, b};
    params_[words] = inFileOrder(p.x);
    params_[words + 1] = inFileOrder(p.y);
    words += 2;
    return true;
  }
  void startElement(long code);
  void readTransform(cgm::Directive kind, cgm::LineReader& in);
  void flushIfDue();
  void flushElement();
  void appendWord(int16_t word) {
    if (words_ >= kMaxWords) return tooManyWords();
    setWord(words_++, word);
    gained_ = true;
  }
  void setWord(std::size_t index, int16_t word) { params_[index] = inFileOrder(word); }
  /// A word as it lies in the file, high byte first.
  static uint16_t inFileOrder(int16_t word) {
    auto u = static_cast<uint16_t>(word);
    if constexpr (std::endian::native == std::endian::little)
      u = static_cast<uint16_t>(u << 8 | u >> 8);
    return u;
  }
  bool takeWord(long value, int16_t& word) {
    return cgm::toWord(value, word) || wordTooWide(value);
  }
  [[gnu::cold]] void tooManyWords();
  [[gnu::cold]] bool wordTooWide(long value);
  void fail(Status status, std::string text);

  BlockWriter out_;
  int code_ = 0;
  cgm::Kind kind_ = cgm::Kind::String;
  bool pending_ = false;  ///< a code line has started an element not yet finished
  bool written_ = false;  ///< the pending element has been written at least once
  bool gained_ = false;   ///< it received parameters since it was last written
  std::string string_;
  /// Parameter words as they lie in the file, so that they go out in one write.
  /// Words rather than bytes: a store of one cannot alias the line reader's state.
  std::array<uint16_t, kMaxWords> params_;
  std::size_t words_ = 0;  ///< words used in params_
  Transform transform_;
  bool transformed_ = false;  ///< a transform directive has changed transform_
  bool sawCode_ = false;      ///< a code line has been read
  Status status_ = Status::Done;
  long line_ = 0;
  long errorLine_ = 0;
  std::string errorText_;
  int errorNumber_ = 0;
};

}  // namespace mfbuild
