// ConvertLineArt: black outlines and empty interiors after the Clip Indicator.
#include <array>
#include <string>

#include "tintwork/driver.h"
#include "tintwork/lineart.h"
#include "tintwork/lineio.h"
#include "tintwork/rules.h"
#include "tintwork/status.h"

namespace tw {

namespace {

// Edge Colour 1, Edge Visibility on, Fill Colour 1, Line Colour 1, Interior
// Style empty: the attributes the whole picture is drawn with.
constexpr std::array<std::string_view, 10> kDefaultAttributes{
    ".code 529", "      1",   ".code 530", "      1",   ".code 523",
    "      1",   ".code 504", "      1",   ".code 522", "      4",
};

// The elements the conversion acts on.
constexpr std::array kActedOn{524, 530, 522, 529, 523, 504};

// Settings that go with their data line.
constexpr std::array kDropped{504, 523, 524};

constexpr std::string_view kEmpty = "4";
constexpr std::string_view kSolid = "1";
// The lister writes an Edge Colour value followed by a tab.
constexpr std::string_view kWhiteEdgeListed = "12\t";
constexpr std::string_view kWhiteEdge = "12";

bool ActsOn(const LineCode& line) {
  for (int code : kActedOn) {
    if (line.has(code)) return true;
  }
  return false;
}

// The elements acted on, for the bulk copy to pass over the others.
CodeKeys ActedOnKeys() {
  CodeKeys keys;
  for (int code : kActedOn) keys.addCode(code);
  return keys;
}

// One element after the Clip Indicator, its code line in the current line.
struct Converter {
  rules::Pass& p;
  std::string lastEdge;
  std::string_view lastStyle;  // the last Interior Style written: kEmpty, kSolid or none

  // An element that goes with its data line: neither is written. A directive
  // line after it is no data line and stays; a trigger text inside a string
  // line is no element, and the string stays as it was.
  bool drop() {
    if (p.KeepString()) return false;
    p.ReadData();
    return true;
  }

  // `code` is the current line's; each step that changes the line makes it again.
  void convert(LineCode code) {
    State& s = p.s;
    for (int dropped : kDropped) {
      if (code.has(dropped)) {
        drop();
        code = LineCode(s.line);
      }
    }
    if (code.has(522)) {
      WriteLine(s);
      p.ReadData();
      code = LineCode(s.line);
      if (!p.Absent()) {
        // A shape edged in white keeps a solid interior.
        lastStyle =
            TrimLeadingBlanks(s.line) == kEmpty && lastEdge == kWhiteEdgeListed ? kSolid : kEmpty;
        WriteValue(s, lastStyle);
      }
    }
    if (code.has(530)) {
      drop();
      code = LineCode(s.line);
    }
    if (code.has(529) && drop()) {
      lastEdge = TrimLeadingBlanks(s.line);
      if (lastStyle == kSolid && lastEdge != kWhiteEdge) {
        WriteLine(s, ".code 522");
        WriteValue(s, kEmpty);
        lastStyle = kEmpty;
      }
    }
  }
};

}  // namespace

void ConvertLineArt(State& s) {
  ShowCompleteWord();
  rules::Pass p(s, rules::kNoRules);
  while (p.NextLine()) {
    WriteLine(s);
    CountLine(s);
    if (HasCode(s.line, 306)) break;
  }
  if (p.Peek(0) == nullptr) {
    // No Clip Indicator with data: the text comes out as it went in.
    RestartWorkFiles(s);
    s.pass2Count = 0;
    CopyRemainingLines(s);
    return;
  }
  // The Clip Indicator's data line; a directive line after its code line
  // belongs to the next element and follows the default attributes.
  if (p.NextIsData()) {
    p.NextLine();
    WriteLine(s);
    CountLine(s);
  }
  for (std::string_view line : kDefaultAttributes) WriteLine(s, line);

  Converter converter{p, {}, {}};
  const CodeKeys actedOn = ActedOnKeys();
  for (;;) {
    // Lines that are no element acted on are written unchanged.
    p.CopyPlain(&actedOn);
    if (!p.NextLine()) break;
    Count(s);
    if (const LineCode code(s.line); ActsOn(code)) {
      converter.convert(code);
    } else {
      WriteLine(s);
    }
    ShowProgress(s);
  }
}

}  // namespace tw
