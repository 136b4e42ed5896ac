// The builder's state machine: code lines start elements, data lines fill their
// parameters, and each element is written when the next code line arrives.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "formats/encoding.h"
#include "formats/textread.h"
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
  ReadFailed,   ///< the input could not be read
  WriteFailed,  ///< the output could not be written
};

/// Builds a binary metafile from the text form, one element at a time.
class Builder {
 public:
  /// Writes to `out`, which stays owned by the caller.
  explicit Builder(std::FILE* out);

  /// Reads every line of the input and writes the elements it holds.
  Status run(cgm::LineReader& in);

  /// For Status::Unencodable: the input line and what it holds.
  long errorLine() const { return errorLine_; }
  const std::string& errorText() const { return errorText_; }

 private:
  void doDirective(std::string_view line, cgm::LineReader& in);
  void doDataLine(std::string_view line);
  void startElement(long code);
  void readTransform(cgm::Directive kind, cgm::LineReader& in);
  void flushIfDue();
  void flushElement();
  void appendWord(int16_t word);
  bool takeWord(long value, int16_t& word);
  void fail(Status status, std::string text);

  std::FILE* out_;
  int code_ = 0;
  cgm::Kind kind_ = cgm::Kind::String;
  bool pending_ = false;  ///< a code line has started an element not yet finished
  bool written_ = false;  ///< the pending element has been written at least once
  bool gained_ = false;   ///< it received parameters since it was last written
  std::string string_;
  std::vector<int16_t> words_;
  Transform transform_;
  Status status_ = Status::Done;
  long line_ = 0;
  long errorLine_ = 0;
  std::string errorText_;
};

}  // namespace mfbuild
