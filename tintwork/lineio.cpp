// Line primitives of the restructurer: the current line, counting, progress.
#include "tintwork/lineio.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "tintwork/runtime_error.h"

namespace tw {

bool AtEnd(State& s) {
  const bool end = s.in.atEnd();
  if (s.in.failed()) RuntimeError(100, "reading tempcgm.txt");
  return end;
}

void ReadLine(State& s) { ReadLineAfter(s, s.line, s.line); }

void ReadLineAfter(State& s, std::string_view previous, std::string& line) {
  // A tagged description is longer than other lines: every pass that copies it
  // keeps its tag. Read with the longer limit, a line is the shorter limit's
  // line with more characters behind it, if any: only a line longer than the
  // shorter limit asks what came before. (Without the bulk copies: the plain
  // way, the limit first.)
  if (std::string_view view; s.bulkCopy && s.in.readView(view, LineInput::kMaxDescription)) {
    if (view.size() > LineInput::kMaxLine && !HasCode(previous, 102)) {
      view = view.substr(0, LineInput::kMaxLine);
    }
    line.assign(view);
    return;
  }
  s.in.read(line, HasCode(previous, 102) ? LineInput::kMaxDescription : LineInput::kMaxLine);
  if (s.in.failed()) RuntimeError(100, "reading tempcgm.txt");
}

void ReadDescriptionLine(State& s) {
  s.in.read(s.line, LineInput::kMaxDescription);
  if (s.in.failed()) RuntimeError(100, "reading tempcgm.txt");
}

void WriteLine(State& s) { WriteLine(s, s.line); }

void WriteLine(State& s, std::string_view text) {
  if (!s.out.write(text)) RuntimeError(ErrorNumber(errno), "writing newcgm.txt");
}

void WriteValue(State& s, std::string_view value) {
  if (value.size() >= 7) {
    WriteLine(s, value);
    return;
  }
  std::string padded(7 - value.size(), ' ');
  padded += value;
  WriteLine(s, padded);
}

void Count(State& s) {
  if (s.inPass2) {
    ++s.pass2Count;
  } else {
    ++s.pass1Count;
  }
}

void ShowProgress(State& s) {
  if (!s.inPass2) {
    if (s.display != nullptr) s.display->showCount(s.pass1Count);
    return;
  }
  // Strictly between two whole percents of the exact ratio the rounded
  // quotient truncates to the lower one: nothing changes, nothing to compute.
  const long hundredfold = 100 * s.pass2Count;
  if (s.percent * s.pass1Count < hundredfold && hundredfold < (s.percent + 1) * s.pass1Count) {
    return;
  }
  // Lines read in pass 2 against lines read in pass 1, truncated toward zero;
  // shown when it changes (the cursor stays in front of it meanwhile).
  const long percent = s.pass1Count == 0
                           ? 0
                           : static_cast<long>(static_cast<double>(s.pass2Count) /
                                               static_cast<double>(s.pass1Count) * 100.0);
  if (percent == s.percent) return;
  s.percent = percent;
  if (s.display != nullptr) s.display->showPercent(s.percent);
}

void CountLine(State& s) {
  Count(s);
  ShowProgress(s);
}

namespace {

// How many lines from the next one on ShowProgress passes over in pass 2:
// those whose hundredfold count lies strictly between the current percent and
// the next one of the exact ratio.
long LinesWithinPercent(const State& s) {
  if (s.pass1Count <= 0 || 100 * (s.pass2Count + 1) <= s.percent * s.pass1Count) return 0;
  // The last count below the next whole percent.
  const long last = ((s.percent + 1) * s.pass1Count - 1) / 100;
  return last > s.pass2Count ? last - s.pass2Count : 0;
}

}  // namespace

void CountLines(State& s, long lines) {
  if (!s.inPass2) {
    const long first = s.pass1Count + 1;
    s.pass1Count += lines;
    if (s.display != nullptr && lines > 0) s.display->showCounts(first, s.pass1Count);
    return;
  }
  while (lines > 0) {
    // Lines within the current percent change nothing; the others are shown one by one.
    if (const long quiet = std::min(lines, LinesWithinPercent(s)); quiet > 0) {
      s.pass2Count += quiet;
      lines -= quiet;
      continue;
    }
    CountLine(s);
    --lines;
  }
}

std::string_view TrimLeadingBlanks(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  return text.substr(first == std::string_view::npos ? text.size() : first);
}

bool HasCode(std::string_view line, int code) {
  // ".code " and the code right-aligned in three columns; this runs for most
  // lines read one by one, so those shorter than ".code NNN" end at once and
  // those without a full stop at the memchr.
  if (line.size() < 9 || std::memchr(line.data(), '.', line.size()) == nullptr) return false;
  if (code < 0 || code > 999) {
    std::string text = std::to_string(code);
    if (text.size() < 3) text.insert(0, 3 - text.size(), ' ');
    return line.find(".code " + text) != std::string_view::npos;
  }
  const char text[9] = {'.',
                        'c',
                        'o',
                        'd',
                        'e',
                        ' ',
                        code >= 100 ? static_cast<char>('0' + code / 100) : ' ',
                        code >= 10 ? static_cast<char>('0' + code / 10 % 10) : ' ',
                        static_cast<char>('0' + code % 10)};
  return line.find(std::string_view(text, sizeof text)) != std::string_view::npos;
}

LineCode::LineCode(std::string_view line) : line_(line) {
  const void* dot = std::memchr(line.data(), '.', line.size());
  if (dot == nullptr) return;
  constexpr std::string_view kCodeText = ".code ";
  kind_ = Kind::kOther;
  if (dot == line.data() && line.starts_with(kCodeText) &&
      std::memchr(line.data() + 1, '.', line.size() - 1) == nullptr) {
    // ".code " appears once: HasCode finds a code exactly when it is this field.
    kind_ = Kind::kField;
    key_ = CodeKeys::key(line.substr(kCodeText.size(), 3));
  }
}

namespace {

// Writes lines taken from the input in one piece and makes the last the current line.
bool WriteTaken(State& s, const LineInput::PlainLines& taken, bool count) {
  if (taken.count == 0) return false;
  if (!s.out.writeLines(taken.bytes)) RuntimeError(ErrorNumber(errno), "writing newcgm.txt");
  s.line.assign(taken.last);
  if (count) CountLines(s, taken.count);
  return true;
}

}  // namespace

bool CopyPlainLines(State& s, const CodeKeys* passOver) {
  // A plain line is short enough for any limit, a description line's too.
  if (!s.bulkCopy || AtEnd(s)) return false;
  return WriteTaken(s, s.in.readPlainLines(passOver), true);
}

bool CopyWholeLines(State& s, bool count) {
  // A line of at most 255 characters is read whole under either limit.
  if (!s.bulkCopy || AtEnd(s)) return false;
  return WriteTaken(s, s.in.readWholeLines(), count);
}

bool DeferWholeLines(State& s) {
  if (!s.bulkCopy || !s.out.defers() || AtEnd(s)) return false;
  const uint64_t from = s.in.tell();
  if (s.in.rangeFrom(from).fd < 0) return false;
  // Whole lines are read as they stand whatever came before: counted here, and
  // their bytes are the output's as they are in the input.
  for (;;) {
    const LineInput::PlainLines taken = s.in.readWholeLines();
    if (taken.count > 0) {
      s.line.assign(taken.last);
      CountLines(s, taken.count);
    }
    // A line cut by the end of the buffer is taken on the next turn.
    if (AtEnd(s) || (taken.count == 0 && !s.in.topUp())) break;
  }
  if (s.in.failed()) RuntimeError(100, "reading tempcgm.txt");
  const InputRange range = s.in.rangeFrom(from);
  return range.to > range.from && s.out.defer(range);
}

void CopyRemainingLines(State& s) {
  DeferWholeLines(s);
  for (;;) {
    CopyWholeLines(s);
    if (AtEnd(s)) break;
    ReadLine(s);
    WriteLine(s);
    CountLine(s);
  }
}

}  // namespace tw
