// Line primitives of the restructurer: the current line, counting, progress.
#include "tintwork/lineio.h"

#include <cstring>
#include <string>

#include "tintwork/runtime_error.h"

namespace tw {

bool AtEnd(State& s) {
  const bool end = s.in.atEnd();
  if (s.in.failed()) RuntimeError(100, "reading tempcgm.txt");
  return end;
}

void ReadLine(State& s) {
  // A tagged description is longer than other lines: every pass that copies it
  // keeps its tag.
  if (HasCode(s.line, 102)) {
    ReadDescriptionLine(s);
    return;
  }
  s.in.read(s.line);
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

std::string_view TrimLeadingBlanks(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  return text.substr(first == std::string_view::npos ? text.size() : first);
}

bool HasCode(std::string_view line, int code) {
  // ".code " and the code right-aligned in three columns; this runs for every
  // line of every pass, so most lines (without a full stop) end at the memchr.
  if (std::memchr(line.data(), '.', line.size()) == nullptr) return false;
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

void CopyRemainingLines(State& s) {
  // Lines the input buffer holds whole go from it straight to the output; the
  // current line takes the last one before the buffer is refilled and at the end.
  std::string_view line = s.line;
  bool pending = false;  // `line` is in the input buffer, not yet in the current line
  bool description = HasCode(line, 102);
  for (;;) {
    if (pending && !s.in.buffered()) {
      s.line.assign(line);
      pending = false;
    }
    if (AtEnd(s)) break;
    const size_t limit = description ? LineInput::kMaxDescription : LineInput::kMaxLine;
    pending = s.in.readView(line, limit);
    if (!pending) {
      s.in.read(s.line, limit);
      if (s.in.failed()) RuntimeError(100, "reading tempcgm.txt");
      line = s.line;
    }
    description = HasCode(line, 102);
    WriteLine(s, line);
    CountLine(s);
  }
  if (pending) s.line.assign(line);
}

}  // namespace tw
