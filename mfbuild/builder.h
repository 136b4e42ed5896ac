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
  bool takeListerLines(cgm::LineReader& in, std::string_view& line);
  /// The kind of data line the pending element takes; End when no element is
  /// pending (its data lines are ignored).
  cgm::Kind takes() const { return pending_ ? kind_ : cgm::Kind::End; }
  /// A code line: writes the pending element when due and starts element `code`.
  void codeLine(long code) {
    sawCode_ = true;
    if (pending_) flushIfDue();
    startElement(code);
  }
  /// Appends the point of a point line as the lister writes it. False,
  /// changing nothing, for any other line (a directive, which begins with a
  /// full stop, among them) and for a point that would fail; the general path
  /// then takes the line.
  bool appendPoint(std::string_view line) {
    int16_t a = 0, b = 0;
    if (!cgm::scanWordPair(line, a, b) || words_ + 2 > kMaxWords) return false;
    // The identity maps every word to itself: no need to go through floats.
    Point16 p = transformed_ ? mapPoint(transform_, a, b) : Point16{a, b};
    params_[words_] = inFileOrder(p.x);
    params_[words_ + 1] = inFileOrder(p.y);
    words_ += 2;
    gained_ = true;
    return true;
  }
  /// Appends the words of a value line as the lister writes it, every value
  /// a word and room for all of them; false, changing nothing, for any other
  /// line, which the general path then takes.
  bool appendFields(std::string_view line) {
    std::array<int16_t, cgm::kLineFields> words;
    int n = cgm::scanWordFields(line, words);
    if (n < 0 || words_ + static_cast<std::size_t>(n) > kMaxWords) return false;
    for (int i = 0; i < n; ++i) params_[words_ + i] = inFileOrder(words[i]);
    words_ += static_cast<std::size_t>(n);
    gained_ = true;
    return true;
  }
  void startElement(long code) {
    if (code < 0 || code > kMaxCode) return codeOutOfRange(code);
    code_ = static_cast<int>(code);
    kind_ = kinds_[static_cast<std::size_t>(code)];
    string_.clear();
    words_ = 0;
    written_ = false;
    gained_ = false;
    pending_ = kind_ != cgm::Kind::End;
    // End Metafile carries no parameters and is written at once.
    if (kind_ == cgm::Kind::End) flushElement();
  }
  void readTransform(cgm::Directive kind, cgm::LineReader& in);
  void flushIfDue() {
    // An element written once is written again only with parameters it received since.
    if (!written_ || gained_) flushElement();
  }
  void flushElement() {
    bool ok = kind_ == cgm::Kind::String ? out_.stringElement(code_, string_)
                                         : out_.wordElement(code_, words_);
    if (!ok) failedWrite();
    params_ = out_.words();
    string_.clear();
    words_ = 0;
    written_ = true;
    gained_ = false;
  }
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
  [[gnu::cold]] void codeOutOfRange(long code);
  [[gnu::cold]] void failedWrite();
  [[gnu::cold]] bool wordTooWide(long value);
  void fail(Status status, std::string text);

  BlockWriter out_;
  bool listerPaths_;
  int code_ = 0;
  cgm::Kind kind_ = cgm::Kind::String;
  bool pending_ = false;  ///< a code line has started an element not yet finished
  bool written_ = false;  ///< the pending element has been written at least once
  bool gained_ = false;   ///< it received parameters since it was last written
  std::string string_;
  /// Parameter words as they lie in the file, where the output block will
  /// hold them (BlockWriter::words()). Words rather than bytes: a store of one
  /// cannot alias the builder's or the line reader's state.
  uint16_t* params_ = out_.words();
  std::size_t words_ = 0;  ///< words used in params_
  /// The builder's kind of every code an element header can carry.
  const cgm::BuilderKinds& kinds_ = cgm::builderKinds();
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
