// ColourLineArt: solid fills from a colour cycle that starts at random.
#include <array>
#include <chrono>
#include <random>
#include <string>

#include "tintwork/lineart.h"
#include "tintwork/lineio.h"
#include "tintwork/palettes.h"
#include "tintwork/rules.h"
#include "tintwork/status.h"

namespace tw {

namespace {

// Polygon, Rectangle, Circle, Circular Arc Centre Close, Ellipse, Elliptical
// Arc Close: the shapes that get a fill colour.
constexpr std::array kShapes{419, 417, 416, 412, 411, 407};

// A first table line holding either text is kept as it is.
constexpr std::array<std::string_view, 2> kKnownTables{"0      14      79", "9       9       9"};

constexpr int kFirstCycleColour = 2;
constexpr int kLastCycleColour = 11;

bool IsShape(const LineCode& line) {
  for (int code : kShapes) {
    if (line.has(code)) return true;
  }
  return false;
}

// The elements the colouring acts on: the shapes, Interior Style, Colour
// Table and Fill Colour; the bulk copy passes over the others.
CodeKeys ActedOnKeys() {
  CodeKeys keys;
  for (int code : kShapes) keys.addCode(code);
  for (int code : {522, 534, 523}) keys.addCode(code);
  return keys;
}

bool IsKnownTable(std::string_view line) {
  for (std::string_view text : kKnownTables) {
    if (line.find(text) != std::string_view::npos) return true;
  }
  return false;
}

}  // namespace

int FirstFillColour(int draw) {
  constexpr std::array<int, 2> kRemapped{3, 11};  // draws 0 and 1
  return draw < 2 ? kRemapped[draw] : draw;
}

void ColourLineArt(State& s) {
  const auto seed = std::chrono::system_clock::now().time_since_epoch().count();
  std::mt19937 generator(static_cast<std::mt19937::result_type>(seed));
  std::uniform_int_distribution<int> draw(0, 11);
  ColourLineArt(s, FirstFillColour(draw(generator)));
}

void ColourLineArt(State& s, int next) {
  ShowCompleteWord();
  rules::Pass p(s, rules::kNoRules);
  const CodeKeys actedOn = ActedOnKeys();
  for (;;) {
    p.CopyPlain(&actedOn);
    if (!p.NextLine()) break;
    Count(s);
    bool replacedTable = false;
    // A directive line is never taken as a data line: an element without its
    // data line gets what the rule writes in its place, and the directive line
    // stays for the next turn. A trigger text inside a string line with a
    // directive line after it is no element: the string is written as it is.
    bool absent = false;
    // The current line's codes, made again whenever the line changes.
    LineCode code(s.line);
    if (IsShape(code)) {
      WriteLine(s, ".code 523");
      WriteValue(s, std::to_string(next));
      next = next == kLastCycleColour ? kFirstCycleColour : next + 1;
    }
    if (code.has(522)) {
      WriteLine(s);
      p.ReadData();
      absent = p.Absent();
      if (!absent) s.line = "      1";
      code = LineCode(s.line);
    }
    if (code.has(534)) {
      WriteLine(s);
      p.ReadData();
      absent = p.Absent();
      if (!absent && !IsKnownTable(s.line)) {
        for (size_t i = 0; i + 1 < rules::kStandardColourTable.size(); ++i) {
          WriteLine(s, rules::kStandardColourTable[i]);
        }
        s.line = rules::kStandardColourTable.back();
        replacedTable = true;
      }
      code = LineCode(s.line);
    }
    if (code.has(523)) {
      if (!p.KeepString()) p.ReadData();  // the Fill Colour goes with its data line
    } else if (!absent) {
      WriteLine(s);
    }
    ShowProgress(s);
    // The old table's further data lines go with it, up to the next directive.
    if (replacedTable) {
      while (p.NextIsData()) p.Take();
    }
  }
}

}  // namespace tw
