// Line art never takes a directive line as a data line: an element listed
// without its data line loses nothing after it, and a trigger text inside a
// string line leaves the string as it was.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "driver_fixture.h"
#include "tintwork/lineart.h"

namespace {

using twtest::Join;
using twtest::Lines;
using twtest::WorkFolder;

// Convert puts this head into both the input and the expected output, so the description with its
// tag has to pass through ConvertLineArt unchanged.
const Lines kHead = {".code   1", "SAMPLE", ".code 102", "Clipharbor TINTWORK/115"};
const Lines kClip = {".code 306", "      1\t"};
// The settings ConvertLineArt writes directly after the Clip Indicator. They appear even when that
// element has no data line.
const Lines kDefaults = {".code 529", "      1",   ".code 530", "      1",   ".code 523",
                         "      1",   ".code 504", "      1",   ".code 522", "      4"};
// A leading 1 and then 36 figures, twelve groups of three that run on across line ends: the first
// line holds the 1, the groups 0 0 0 and 0 14 79, and the first figure of 0 63 0.
const Lines kStandardTable = {"      1       0       0       0       0      14      79       0",
                              "     63       0      71       0       0     100      14       0",
                              "     79      40      14      44       0      44       0      92",
                              "    100     100      83       0     100      60      46      38",
                              "     44      76     100     100     100"};
// Follows the element that lacks its data. If the 401 line were taken as that data, it would be
// missing from the output.
const Lines kPolyline = {".code 401", "      0\t      0", "     10\t     10", ".code   2"};

struct DirectiveCase {
  std::string name;
  bool colour;  ///< ColourLineArt (first colour 2), else ConvertLineArt
  Lines text;
  Lines expected;
  friend void PrintTo(const DirectiveCase& c, std::ostream* os) { *os << c.name; }
};

// WorkFolder already derives from testing::Test, so the parameter comes through
// WithParamInterface; TestWithParam would bring in a second Test base.
class LineArtDirectiveTest : public WorkFolder,
                             public ::testing::WithParamInterface<DirectiveCase> {};

TEST_P(LineArtDirectiveTest, NoElementIsLost) {
  const DirectiveCase& c = GetParam();
  const Lines out = c.colour ? runPass2(c.text, [](tw::State& s) { tw::ColourLineArt(s, 2); })
                             : runPass2(c.text, [](tw::State& s) { tw::ConvertLineArt(s); });
  EXPECT_EQ(out, c.expected);
  // A directive line met while looking for data must be handled as the next element without being
  // counted twice or skipped.
  EXPECT_EQ(state.pass2Count, static_cast<long>(c.text.size()));
}

/// ConvertLineArt: the head, the Clip Indicator, then the body given.
DirectiveCase Convert(std::string name, const Lines& body, const Lines& expected) {
  // Both texts share the head and the Clip Indicator, and the defaults are expected between those
  // and the body, so a case states only what becomes of its body.
  return {std::move(name), false, Join({kHead, kClip, body}),
          Join({kHead, kClip, kDefaults, expected})};
}

// Takes complete texts, since ColourLineArt adds no block of defaults here.
DirectiveCase Colour(std::string name, const Lines& text, const Lines& expected) {
  return {std::move(name), true, text, expected};
}

// Without data, 524, 504, 523, 529 and 530 vanish in the Convert cases, while 522 stays and gains
// a 4. Under Colour, 522 gains a 1, 534 the standard table, and 523 vanishes. The prefix keeps
// names unique, as both groups have an InteriorStyleBeforePolyline.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineArtDirectiveTest,
    ::testing::Values(
        Convert("HatchIndexBeforePolyline", Join({{".code 524"}, kPolyline}), kPolyline),
        Convert("LineColourBeforePolyline", Join({{".code 504"}, kPolyline}), kPolyline),
        Convert("FillColourBeforePolyline", Join({{".code 523"}, kPolyline}), kPolyline),
        Convert("EdgeVisibilityBeforePolyline", Join({{".code 530"}, kPolyline}), kPolyline),
        Convert("EdgeColourBeforeColourTable",
                {".code 529", ".code 534", "      1\t      0", ".code   2"},
                {".code 534", "      1\t      0", ".code   2"}),
        Convert("InteriorStyleBeforePolyline", Join({{".code 522"}, kPolyline}),
                Join({{".code 522", "      4"}, kPolyline})),
        Convert("TriggerTextsInAString", {".code   3", "Pic .code 504 .code 522", ".code   4"},
                {".code   3", "Pic .code 504 .code 522", ".code   4"}),
        Convert("EdgeColourInAString", {".code   3", "Pic .code 529", ".code   4"},
                {".code   3", "Pic .code 529", ".code   4"}),
        DirectiveCase{"ClipIndicatorWithoutData", false, Join({kHead, {".code 306"}, kPolyline}),
                      Join({kHead, {".code 306"}, kDefaults, kPolyline})},
        Colour("InteriorStyleBeforePolyline", Join({{".code 522"}, kPolyline}),
               Join({{".code 522", "      1"}, kPolyline})),
        Colour("ColourTableBeforePolyline", Join({{".code 534"}, kPolyline}),
               Join({{".code 534"}, kStandardTable, kPolyline})),
        Colour("FillColourBeforePolyline", Join({{".code 523"}, kPolyline}), kPolyline),
        Colour("TriggerTextsInStrings",
               {".code   3", "Pic .code 522", ".code   3", "Pic .code 534", ".code   3",
                "Pic .code 523", ".code   4"},
               {".code   3", "Pic .code 522", ".code   3", "Pic .code 534", ".code   3",
                "Pic .code 523", ".code   4"})),
    [](const auto& p) { return (p.param.colour ? "Colour" : "Convert") + p.param.name; });

}  // namespace
