// Reading the text form: lines of at most 1023 characters, directive words, and
// integers and reals scanned from the start of a line.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <span>
#include <string_view>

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
  /// input or on a read error (see failed()).
  bool next(std::string_view& line);

  /// Number (from 1) of the physical line that the last piece came from.
  long lineNumber() const { return lineNumber_; }

  /// True when reading stopped on a read error rather than the end of the input.
  bool failed() const { return failed_; }

 private:
  void refill();

  std::FILE* in_;
  std::unique_ptr<char[]> buffer_;
  std::size_t begin_ = 0;  ///< first unread byte
  std::size_t end_ = 0;    ///< one past the last byte read
  bool atEnd_ = false;     ///< nothing more to read from the stream
  bool failed_ = false;
  long lineNumber_ = 0;
  long nextLineNumber_ = 1;
};

/// The directives of the text form, in the order their words are compared.
enum class Directive { Code, Obox, Gbox, Tran, Scal, Rota, Unknown };

/// Directive chosen by the first four characters of the text after the full stop.
Directive directiveKind(std::string_view afterStop);

/// Integer after the directive word of a line: skip to the first white space,
/// skip the white space, read an optional sign and digits; no digits give 0.
/// Values beyond the 32-bit range saturate.
long directiveNumber(std::string_view line);

/// Scans up to out.size() integers from the start of the line as scanf("%d %d
/// ...") would: white space before each, an optional sign, digits. Stops at the
/// first text that is not an integer. Values beyond the 32-bit range saturate.
/// Returns the number of integers stored.
int scanIntegers(std::string_view line, std::span<long> out);

/// Scans up to out.size() reals from the start of the line as scanf("%f %f")
/// would: white space before each, decimal notation with optional sign, fraction
/// and exponent. A value that is not a finite single-precision number ends the
/// scan. Returns the number of reals stored.
int scanReals(std::string_view line, std::span<float> out);

/// Takes an integer of a data line as one 16-bit word: -32768 to 32767 as it
/// stands, 32768 to 65535 as the unsigned spelling of the same word. False for
/// anything else, which no word can hold.
bool toWord(long value, int16_t& word);

/// True for the characters scanf counts as white space.
constexpr bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

}  // namespace cgm
