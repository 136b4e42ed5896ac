// Reading the text form: lines of at most 1023 characters, directive words, and
// integers and reals scanned from the start of a line.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <span>
#include <string_view>

#include "formats/fields.h"
#include "formats/linefeeds.h"

namespace cgm {

/// Longest line content handed out; the rest of a longer line comes as a further line.
inline constexpr std::size_t kMaxLineLength = 1023;

/// Reads a text stream a line at a time through its own buffer. A line ends at
/// LF or CR LF (a CR just before the end of the input counts as a line end too);
/// neither belongs to the line. A line longer than kMaxLineLength is handed out
/// in pieces of kMaxLineLength characters, the last piece holding the rest.
class LineReader {
 public:
  /// Reads from `in`, which stays owned by the caller.
  explicit LineReader(std::FILE* in);

  /// The next line or piece, valid until the next call; false at the end of the
  /// input or on a read error (see failed()). The kLineReadAhead bytes from the
  /// line's first byte may be loaded whatever its length (they lie in the
  /// reader's buffer; beyond the line's end they are no part of it).
  bool next(std::string_view& line) {
    Place place = here();
    bool whole = nextInline(place, line);
    moveTo(place, whole ? 1 : 0);
    return whole || nextSlow(line);
  }

  /// Number (from 1) of the physical line that the last piece came from.
  long lineNumber() const { return lastEnded_ ? endedLines_ : endedLines_ + 1; }

  /// True when reading stopped on a read error rather than the end of the input.
  bool failed() const { return failed_; }

 private:
  friend class LineRun;

  /// A line's content, its CR and its LF must all be in the buffer to be judged.
  static constexpr std::size_t kWindow = kMaxLineLength + 2;
  /// Bytes the buffer holds after a refill unless the input ends: a window from
  /// the first unread byte, and the block of line feeds being marked beyond it.
  static constexpr std::size_t kFilled = kWindow + kFeedBlock;

  /// Where the inline path stands in the buffer, all it reads held together,
  /// so that a loop over lines keeps it in registers whatever its lines' work
  /// stores.
  struct Place {
    const char* begin;      ///< first unread byte
    const char* block;      ///< first byte of the last block whose line feeds are marked
    const char* lastBlock;  ///< the last place a block can be marked from: a block short of the end
    uint64_t feeds;         ///< the line feeds marked in that block and not yet handed out
  };

  Place here() const {
    const char* buffer = buffer_;
    return {buffer + begin_, buffer + scanned_ - kFeedBlock, buffer + end_ - kFeedBlock, feeds_};
  }

  /// Takes the place the inline path reached, having handed out `lines` whole lines.
  void moveTo(const Place& place, long lines) {
    begin_ = static_cast<std::size_t>(place.begin - buffer_);
    scanned_ = static_cast<std::size_t>(place.block - buffer_) + kFeedBlock;
    feeds_ = place.feeds;
    if (lines > 0) {
      endedLines_ += lines;
      lastEnded_ = true;
    }
  }

  /// The common case: a whole short line whose line feed lies in the blocks
  /// marked so far, or in the next ones while they are in the buffer. Marking
  /// stops a window after the line's start: a line without a line feed that far
  /// is longer than a piece. False, with the line left unread, when nextSlow
  /// must take the line (a piece, the end of the buffer or of the input).
  static bool nextInline(Place& place, std::string_view& line) {
    while (place.feeds == 0) {
      const char* next = place.block + kFeedBlock;
      if (next > place.lastBlock || static_cast<std::size_t>(next - place.begin) >= kWindow)
        return false;
      place.feeds = lineFeeds(next);
      place.block = next;
    }
    const char* at = place.block + std::countr_zero(place.feeds);
    std::size_t length = static_cast<std::size_t>(at - place.begin);
    if (length > 0 && at[-1] == '\r') --length;
    if (length > kMaxLineLength) return false;
    place.feeds &= place.feeds - 1;
    line = std::string_view(place.begin, length);
    place.begin = at + 1;
    return true;
  }

  bool nextSlow(std::string_view& line);
  void refill();

  std::FILE* in_;
  /// The buffer with a block before it, so that the place of the block before
  /// the first one lies in it, and kLineReadAhead bytes after it.
  std::unique_ptr<char[]> storage_;
  char* buffer_;
  std::size_t begin_ = 0;    ///< first unread byte
  std::size_t end_ = 0;      ///< one past the last byte read
  std::size_t scanned_ = 0;  ///< one past the last byte whose line feeds are marked
  /// The line feeds from begin_ up to scanned_: bit i for the byte at
  /// scanned_ - kFeedBlock + i. Between begin_ and scanned_ - kFeedBlock there are none.
  uint64_t feeds_ = 0;
  bool atEnd_ = false;  ///< nothing more to read from the stream
  bool failed_ = false;
  long endedLines_ = 0;    ///< physical lines handed out to their end
  bool lastEnded_ = true;  ///< the last piece handed out ended its line
};

/// The lines of a LineReader for a loop of the caller's own over many short
/// lines, handed out as a loop of its next() calls would: the reader's place
/// is held in the run, so that it stays in registers, and the reader takes it
/// back when the run ends (lineNumber() tells of the run only then). One run
/// at a time, and no call of the reader's own while it lasts.
class LineRun {
 public:
  explicit LineRun(LineReader& in) : in_(in), place_(in.here()) {}
  ~LineRun() { in_.moveTo(place_, taken_); }
  LineRun(const LineRun&) = delete;
  LineRun& operator=(const LineRun&) = delete;

  /// As LineReader::next.
  [[gnu::always_inline]] bool next(std::string_view& line) {
    return nextInline(line) || nextSlow(line);
  }

  /// The next line when it is a whole short line in the buffer, as next()
  /// would give it; false, with nothing read, when nextSlow() must give it.
  /// No call: a loop of these keeps its state in any register.
  [[gnu::always_inline]] bool nextInline(std::string_view& line) {
    if (!LineReader::nextInline(place_, line)) return false;
    ++taken_;
    return true;
  }

  /// The next line or piece as next() gives it when nextInline() cannot.
  [[gnu::always_inline]] bool nextSlow(std::string_view& line) {
    in_.moveTo(place_, taken_);
    taken_ = 0;
    // Through a local: a line whose address went to the reader would stay in memory.
    std::string_view got;
    bool more = in_.nextSlow(got);
    line = got;
    place_ = in_.here();
    return more;
  }

 private:
  LineReader& in_;
  LineReader::Place place_;
  long taken_ = 0;  ///< whole lines the inline path handed out since the reader last took the place
};

/// The directives of the text form, in the order their words are compared.
enum class Directive { Code, Obox, Gbox, Tran, Scal, Rota, Unknown };

/// Directive chosen by the first four characters of the text after the full stop.
Directive directiveKind(std::string_view afterStop);

/// Integer after the directive word of a line: skip to the first white space,
/// skip the white space, read an optional sign and digits; no digits give 0.
/// Values beyond the 32-bit range saturate.
long directiveNumber(std::string_view line);

/// Scans up to out.size() reals from the start of the line as scanf("%f %f")
/// would: white space before each, decimal notation with optional sign, fraction
/// and exponent. A value that is not a finite single-precision number ends the
/// scan. Returns the number of reals stored.
int scanReals(std::string_view line, std::span<float> out);

/// True for the characters scanf counts as white space.
constexpr bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The integer scanner runs on every value of every data line, so it is inline.
namespace detail {

/// White space as a table, one entry per character.
inline constexpr std::array<bool, 256> kBlanks = [] {
  std::array<bool, 256> t{};
  for (int c = 0; c < 256; ++c) t[c] = isBlank(static_cast<char>(c));
  return t;
}();

inline bool blank(char c) { return kBlanks[static_cast<unsigned char>(c)]; }
inline bool digit(char c) { return static_cast<unsigned>(c - '0') <= 9; }

inline const char* skipBlanks(const char* p, const char* end) {
  while (p < end && blank(*p)) ++p;
  return p;
}

/// Magnitude of a run of more than nine digits, saturated at 2^31.
long saturatedDigits(const char* first, const char* last);

/// Reads an optional sign and decimal digits at `p`. On success stores the value
/// (saturated to 32 bits), moves `p` past the digits and returns true; without a
/// digit returns false and leaves `p` alone.
inline bool readSignedDigits(const char*& p, const char* end, long& value) {
  const char* q = p;
  bool negative = false;
  if (q < end && (*q == '+' || *q == '-')) negative = *q++ == '-';
  if (q >= end || !digit(*q)) return false;
  const char* first = q;
  // Unsigned, so that a run of any length wraps harmlessly; nine digits cannot
  // overflow, and longer numbers are read again, saturating.
  unsigned long digits = 0;
  for (; q < end && digit(*q); ++q) digits = digits * 10 + static_cast<unsigned long>(*q - '0');
  long magnitude = q - first > 9 ? saturatedDigits(first, q) : static_cast<long>(digits);
  constexpr long kIntMax = 2147483647;
  value = negative ? -magnitude : (magnitude > kIntMax ? kIntMax : magnitude);
  p = q;
  return true;
}

}  // namespace detail

/// Scans up to out.size() integers from the start of the line as scanf("%d %d
/// ...") would: white space before each, an optional sign, digits. Stops at the
/// first text that is not an integer. Values beyond the 32-bit range saturate.
/// Returns the number of integers stored.
inline int scanIntegers(std::string_view line, std::span<long> out) {
  const char* p = line.data();
  const char* end = p + line.size();
  int count = 0;
  for (long& slot : out) {
    p = detail::skipBlanks(p, end);
    if (!detail::readSignedDigits(p, end, slot)) break;
    ++count;
  }
  return count;
}

/// Integers from the start of a data line: the fast path for the lister's
/// fields, the general scanner for every other line.
inline int scanValues(std::string_view line, std::span<long> out) {
  int n = scanFields(line, out);
  return n >= 0 ? n : scanIntegers(line, out);
}

}  // namespace cgm
