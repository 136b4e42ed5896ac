// The line primitives every pass uses: reading and writing the current line,
// counting lines and showing the progress.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "tintwork/state.h"

namespace tw {

/// Where the progress of a pass is shown; the driver gives one drawing on the
/// status window, tests may leave it out.
class ProgressDisplay {
 public:
  virtual ~ProgressDisplay() = default;
  /// Pass 1: the pass-1 line count at column 41, row 8 of the status window.
  virtual void showCount(long count) = 0;
  /// Pass 1: showCount for each count from `first` to `last` in turn.
  virtual void showCounts(long first, long last) {
    for (long count = first; count <= last; ++count) showCount(count);
  }
  /// Pass 2: the percent, right-aligned in 3 columns at column 28, row 8;
  /// called when the percent changes.
  virtual void showPercent(long percent) = 0;
};

/// True when the input is at its end.
bool AtEnd(State& s);

/// Reads the next line of the input into the current line (no counting); the
/// line after a Metafile Description code line is read as a description line.
void ReadLine(State& s);

/// Reads the line after `previous` (no counting) into `line`, by the rule of
/// ReadLine: after a Metafile Description code line, as a description line.
void ReadLineAfter(State& s, std::string_view previous, std::string& line);

/// Reads the Metafile Description line into the current line (no counting),
/// keeping room for a format tag behind a description of full length.
void ReadDescriptionLine(State& s);

/// Writes the current line and a line end to the output.
void WriteLine(State& s);

/// Writes a given text and a line end to the output.
void WriteLine(State& s, std::string_view text);

/// Writes a value alone on its line, right-aligned in 7 columns; a longer
/// value is written whole.
void WriteValue(State& s, std::string_view value);

/// Adds 1 to the line count of the pass in progress (pass 1 or pass 2).
void Count(State& s);

/// Shows the progress of the pass in progress without counting: the pass-1
/// count, or in pass 2 the percent (pass-2 count / pass-1 count * 100, truncated).
void ShowProgress(State& s);

/// Counts the line just read and shows the progress.
void CountLine(State& s);

/// Counts that many lines just read and shows the progress, as CountLine for
/// each of them would.
void CountLines(State& s, long lines);

/// The text without its leading blanks (a trailing tab kept).
std::string_view TrimLeadingBlanks(std::string_view text);

/// True when `line` contains ".code " followed by the code right-aligned in three columns.
bool HasCode(std::string_view line, int code);

/// One line asked HasCode for several codes: a line whose only full stop
/// begins ".code " is answered from its code field, a line without a full stop
/// at once, any other line by HasCode. Holds a view of the line: made again
/// whenever the line changes.
class LineCode {
 public:
  explicit LineCode(std::string_view line);
  /// HasCode(line, code).
  bool has(int code) const {
    if (kind_ == Kind::kField) return key_ == FieldKey(code);
    return kind_ == Kind::kOther && HasCode(line_, code);
  }

 private:
  enum class Kind { kNone, kField, kOther };
  /// The number of a code right-aligned in three columns (0 to 999; any other none).
  static constexpr uint32_t FieldKey(int code) {
    if (code < 0 || code > 999) return 0;  // no field's number: a field has a length
    const char text[3] = {code >= 100 ? static_cast<char>('0' + code / 100) : ' ',
                          code >= 10 ? static_cast<char>('0' + code / 10 % 10) : ' ',
                          static_cast<char>('0' + code % 10)};
    return CodeKeys::key(std::string_view(text, 3));
  }
  std::string_view line_;
  Kind kind_ = Kind::kNone;
  uint32_t key_ = 0;
};

/// The plain lines that come next in the input (LineInput::readPlainLines,
/// code lines that `passOver` lets through included): as many times ReadLine,
/// WriteLine unchanged and CountLine, in one piece. False when no line was
/// plain, or the state asks for no bulk copy.
bool CopyPlainLines(State& s, const CodeKeys* passOver = nullptr);

/// CopyPlainLines for every whole line that read yields as it stands
/// (LineInput::readWholeLines), full stops or not; counted when `count`.
bool CopyWholeLines(State& s, bool count = true);

/// CopyWholeLines for an intermediate output without copying: the whole lines
/// that come next are counted and deferred (LineOutput::defer), so that the
/// next pass reads them from the input itself. False when none were, or the
/// output, the input or the state allows no deferring.
bool DeferWholeLines(State& s);

/// Until the end of the input: ReadLine, WriteLine unchanged, CountLine.
void CopyRemainingLines(State& s);

}  // namespace tw
