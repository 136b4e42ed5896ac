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
  /// Writes to `out`, which stays owned by the caller. With `listerPaths`
  /// false every line goes through the general path, line by line: the
  /// reference that the fast paths for the lister's lines are compared with.
  explicit Builder(std::FILE* out, bool listerPaths = true);
  /// Opens the output through `open` only when the first element is written.
  explicit Builder(OpenStream open, bool listerPaths = true);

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
  /// How takeListerLines ended.
  enum class ListerRun {
    Stopped,  ///< at a line it does not take, left in `line` for the general path
    Refill,   ///< every line taken; the next one needs the reader's next()
  };
  ListerRun takeListerLines(cgm::LineReader& in, std::string_view& line);
  /// The kind of data line the pending element takes; End when no element is
  /// pending (its data lines are ignored).
  cgm::Kind takes() const { return pending_ ? kind_ : cgm::Kind::End; }
  /// A code line: writes the pending element when due and starts element
  /// `code`. Returns takes() of the new element.
  cgm::Kind codeLine(long code) {
    sawCode_ = true;
    if (due_) flushElement();
    return startElement(code);
  }
  /// Starts element `code` and returns takes() of it; an element code
  /// outside 0 to kMaxCode fails the build.
  cgm::Kind startElement(long code) {
    if (code < 0 || code > kMaxCode) {
      codeOutOfRange(code);
      return takes();
    }
    code_ = static_cast<int>(code);
    const cgm::BuilderCode& row = codes_[static_cast<std::size_t>(code)];
    head_ = row.head;
    cgm::Kind kind = row.kind;
    kind_ = kind;
    // string_ is empty: each string element's string is cleared when it is written.
    words_ = 0;
    pending_ = kind != cgm::Kind::End;
    // A new element is written at the next code line, parameters or not.
    due_ = pending_;
    // End Metafile carries no parameters and is written at once.
    if (kind == cgm::Kind::End) flushElement();
    return pending_ ? kind : cgm::Kind::End;
  }
  void readTransform(cgm::Directive kind, cgm::LineReader& in);
  void flushElement() {
    bool ok;
    if (kind_ == cgm::Kind::String) {
      ok = out_.stringElement(code_, string_);
      string_.clear();
    } else {
      ok = out_.wordElement(head_, words_);
    }
    if (!ok) failedWrite();
    params_ = out_.words();
    words_ = 0;
    // An element written once is written again only with parameters it receives since.
    due_ = false;
  }
  void appendWord(int16_t word) {
    if (words_ >= kMaxWords) return tooManyWords();
    setWord(words_++, word);
    due_ = true;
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
  [[gnu::cold]] void codeOutOfRange(long code);
  [[gnu::cold]] void failedWrite();
  [[gnu::cold]] bool wordTooWide(long value);
  void fail(Status status, std::string text);

  BlockWriter out_;
  bool listerPaths_;
  int code_ = 0;
  cgm::Kind kind_ = cgm::Kind::String;
  uint16_t head_ = 0;     ///< the header word of code_ with a zero length field
  bool pending_ = false;  ///< a code line has started an element not yet finished
  /// The pending element is to be written at the next code line or unknown
  /// directive: it has not been written, or has received parameters since.
  bool due_ = false;
  std::string string_;
  /// Parameter words as they lie in the file, where the output block will
  /// hold them (BlockWriter::words()). Words rather than bytes: a store of one
  /// cannot alias the builder's or the line reader's state.
  uint16_t* params_ = out_.words();
  std::size_t words_ = 0;  ///< words used in params_
  /// The builder's row of every code an element header can carry.
  const cgm::BuilderCodes& codes_ = cgm::builderCodes();
  Transform transform_;
  bool transformed_ = false;  ///< a transform directive has changed transform_
  bool sawCode_ = false;      ///< a code line has been read
  bool boxLineNext_ = false;  ///< the lister's loop swallows the next line (after a box directive)
  Status status_ = Status::Done;
  long line_ = 0;
  long errorLine_ = 0;
  std::string errorText_;
  int errorNumber_ = 0;
};

}  // namespace mfbuild
