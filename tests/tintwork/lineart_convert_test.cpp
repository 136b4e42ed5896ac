// ConvertLineArt: black outlines and empty interiors after the Clip Indicator.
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

// The description already carries the tag with marker 1, as CheckLineArt leaves it for converting.
const Lines kHead = {".code   1", "SAMPLE", ".code 102", "Clipharbor TINTWORK/115"};
const Lines kClip = {".code 306\t\t\t# Clip Indicator", "      1\t"};
// Inserted after the Clip Indicator's data line: edge colour 1, edge visibility 1, fill colour 1,
// line colour 1 and interior style 4, which is empty. The order matters, as whole texts are
// compared.
const Lines kDefaults = {".code 529", "      1",   ".code 530", "      1",   ".code 523",
                         "      1",   ".code 504", "      1",   ".code 522", "      4"};

class ConvertTest : public WorkFolder {
 protected:
  Lines convert(const Lines& text) {
    return runPass2(text, [](tw::State& s) { tw::ConvertLineArt(s); });
  }
};

// The five settings pairs vanish and only the interior style survives, its 2 made 4. Ten lines go
// and ten defaults come, so the text keeps its 21 lines. The last percent is 100 because dropped
// lines are counted as well.
TEST_F(ConvertTest, RemovesSettingsAndEmptiesInteriors) {
  const Lines body = {".code 504\t\t\t# Line Colour",
                      "      5\t",
                      ".code 523\t\t\t# Fill Colour",
                      "      3\t",
                      ".code 524\t\t\t# Hatch Index",
                      "      2\t",
                      ".code 530\t\t\t# Edge Visibility",
                      "      0\t",
                      ".code 529\t\t\t# Edge Colour",
                      "      7\t",
                      ".code 522\t\t\t# Interior Style",
                      "      2",
                      ".code 407\t\t\t# Polygon",
                      "      0\t      0",
                      ".code   2"};
  const Lines expected = Join({kHead,
                               kClip,
                               kDefaults,
                               {".code 522\t\t\t# Interior Style", "      4",
                                ".code 407\t\t\t# Polygon", "      0\t      0", ".code   2"}});
  EXPECT_EQ(convert(Join({kHead, kClip, body})), expected);
  EXPECT_EQ(state.pass2Count, static_cast<long>(Join({kHead, kClip, body}).size()));
  EXPECT_EQ(display.percents.back(), 100);
}

// Edge colour 12 is dropped but remembered, so the next interior style 4 is written as 1. When the
// edge changes to 3, that pair is replaced by an interior style 4, which empties the interior
// again; the input's own style 1 then also becomes 4. That is why two equal pairs follow each
// other.
TEST_F(ConvertTest, EmptyInteriorEdgedInWhiteStaysSolidUntilTheEdgeChanges) {
  const Lines body = {".code 529", "     12\t", ".code 522", "      4", ".code 407", "p",
                      ".code 529", "      3\t", ".code 522", "      1", ".code 407", "p"};
  const Lines expected = Join({kHead,
                               kClip,
                               kDefaults,
                               {".code 522", "      1", ".code 407", "p", ".code 522", "      4",
                                ".code 522", "      4", ".code 407", "p"}});
  EXPECT_EQ(convert(Join({kHead, kClip, body})), expected);
}

// The same 12 as in the test before, but with no tab after it, does not count as white. The match
// is on the text of the data line, not on its number.
TEST_F(ConvertTest, WhiteEdgeWithoutTabLeavesTheInteriorEmpty) {
  const Lines body = {".code 529", "     12", ".code 522", "      4"};
  EXPECT_EQ(convert(Join({kHead, kClip, body})),
            Join({kHead, kClip, kDefaults, {".code 522", "      4"}}));
}

// The fill colour pair comes before .code 306, where the rewriting starts, so it is copied.
TEST_F(ConvertTest, SettingsBeforeTheClipIndicatorStay) {
  const Lines before = {".code 523", "      3\t"};
  EXPECT_EQ(convert(Join({kHead, before, kClip})), Join({kHead, before, kClip, kDefaults}));
}

// A text that has to come out exactly as it went in.
struct UnchangedCase {
  std::string name;
  Lines text;
  friend void PrintTo(const UnchangedCase& c, std::ostream* os) { *os << c.name; }
};

class ConvertUnchangedTest : public ConvertTest,
                             public ::testing::WithParamInterface<UnchangedCase> {};

TEST_P(ConvertUnchangedTest, TextComesOutUnchanged) {
  EXPECT_EQ(convert(GetParam().text), GetParam().text);
  EXPECT_EQ(state.pass2Count, static_cast<long>(GetParam().text.size()));
}

// Without a Clip Indicator the fill colour is kept and no defaults appear. A Clip Indicator that
// ends the text has no data line to insert them after, so none are written either. Empty input
// gives no lines and a count of 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConvertUnchangedTest,
    ::testing::Values(UnchangedCase{"NoClipIndicator", Join({kHead, {".code 523", "      3\t"}})},
                      UnchangedCase{"ClipIndicatorLast", Join({kHead, {".code 306"}})},
                      UnchangedCase{"Empty", {}}),
    [](const auto& p) { return p.param.name; });

}  // namespace
