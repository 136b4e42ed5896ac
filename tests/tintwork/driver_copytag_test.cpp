// CopyAndTag, the line primitives it stands on, and the progress they show.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "driver_fixture.h"
#include "tintwork/detect.h"

namespace {

using twtest::Metafile;
using twtest::WorkFolder;

const std::string kDescription = "Clipharbor Metafile No. 3";
// Built from kDescription, which must stay defined above it: namespace-scope objects in one file
// are initialised in order. Target code "15" appears in the tag with three digits, as 015.
const std::string kTagged = kDescription + std::string(11, ' ') + "TINTWORK/015";

TEST_F(WorkFolder, CopyAndTagChangesOnlyTheDescription) {
  const auto text = Metafile(kDescription, {".code 401\t\t\t# Polyline", "      0\t      0"});
  start(text);
  state.targetCode = "15";
  tw::CopyAndTag(state);
  auto expected = text;
  // Metafile() puts the description fourth, after Begin Metafile, the name and the code 102 line.
  expected[3] = kTagged;
  EXPECT_EQ(output(), expected);
  // The description counts as a line even though no progress is shown for it: seven lines, six
  // figures.
  EXPECT_EQ(state.pass1Count, static_cast<long>(text.size()));
  // Progress is shown for every line but the description.
  ASSERT_EQ(display.counts.size(), text.size() - 1);
  // The last figure is the full total, as the skipped line was still counted. back() needs a
  // non-empty vector, hence the ASSERT before it.
  EXPECT_EQ(display.counts.back(), static_cast<long>(text.size()));
}

// The tag goes only on a line that follows code 102; without one the text passes through unchanged
// and untagged.
TEST_F(WorkFolder, CopyAndTagWithoutDescriptionCopiesEverything) {
  const std::vector<std::string> text = {".code   1", "SAMPLE", ".code   2"};
  start(text);
  state.targetCode = "02";
  tw::CopyAndTag(state);
  EXPECT_EQ(output(), text);
}

TEST_F(WorkFolder, PercentComparesBothPassesAndMayPassHundred) {
  start({"a", "b", "c", "d"}, 2);
  // Set after start(), which does not fill it in. With 2 lines in pass 1 and 4 now, the figures
  // are 1/2, 2/2, 3/2 and 4/2, and nothing caps them at 100.
  state.pass1Count = 2;
  tw::CopyRemainingLines(state);
  EXPECT_EQ(display.percents, (std::vector<long>{50, 100, 150, 200}));
  EXPECT_EQ(state.percent, 200);
}

TEST_F(WorkFolder, PercentIsTruncatedAndCountsAreWide) {
  start({"a"}, 2);
  state.pass1Count = 40000;  // more lines than a 16-bit counter holds
  state.pass2Count = 39999;
  // CountLine adds the line before working out the figure: 39999 becomes 40000 of 40000.
  tw::CountLine(state);
  EXPECT_EQ(state.percent, 100);
  state.pass2Count = 13332;
  // ShowProgress recomputes without counting: 13332 of 40000 is 33.33 percent, cut to 33.
  tw::ShowProgress(state);
  EXPECT_EQ(state.percent, 33);
}

// Raw input bytes and the lines expected from them. The name also becomes the test's name, so it
// must be unique and hold only letters and digits.
struct ReadCase {
  std::string name;
  std::string bytes;
  std::vector<std::string> lines;
  friend void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }
};

// WithParamInterface adds the parameter alone; TestWithParam would bring in a second Test base
// beside the one from WorkFolder.
class LineInputTest : public WorkFolder, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(LineInputTest, CopiesLinesAsRead) {
  // Written as raw bytes, because start() would add its own CR LF to each line.
  startRaw(GetParam().bytes);
  tw::CopyRemainingLines(state);
  EXPECT_EQ(output(), GetParam().lines);
}

// Literals are split after \x1a because a hex escape swallows following hex digits such as b or c.
// A line keeps 255 characters and the rest is dropped up to its end, so "end" is still read
// separately; the CR does not count towards the 255. Of two Ctrl-Z at the end, only the last is
// taken as the end mark.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineInputTest,
    ::testing::Values(
        ReadCase{"CrLf", "a\r\nb\r\n", {"a", "b"}}, ReadCase{"Lf", "a\nb", {"a", "b"}},
        // A Ctrl-Z inside the text is a character.
        ReadCase{"CtrlZInsideALine",
                 "a\r\nb\x1a"
                 "c\r\nd\r\n",
                 {"a",
                  "b\x1a"
                  "c",
                  "d"}},
        ReadCase{"CtrlZAtLineStart",
                 "a\r\n\x1a"
                 "b\r\n",
                 {"a",
                  "\x1a"
                  "b"}},
        // As the last byte, line ends after it or not, it ends the input.
        ReadCase{"CtrlZBeforeManyLineEnds", "a\r\n\x1a" + std::string(9000, '\n'), {"a"}},
        ReadCase{"CtrlZAtTheEnd", "a\r\nb\r\n\x1a", {"a", "b"}},
        ReadCase{"CtrlZEndsTheLastLine", "a\r\nb\x1a", {"a", "b"}},
        ReadCase{"CtrlZThenLineEnds", "a\r\n\x1a\r\n\n\r\n", {"a"}},
        ReadCase{"CtrlZAfterCtrlZ", "a\x1a\x1a\r\n", {"a\x1a"}}, ReadCase{"CtrlZAlone", "\x1a", {}},
        ReadCase{"LongLineKeeps255",
                 std::string(300, 'x') + "\r\nend\r\n",
                 {std::string(255, 'x'), "end"}},
        ReadCase{"Exactly255WithCr", std::string(255, 'y') + "\r\n", {std::string(255, 'y')}},
        ReadCase{"Empty", "", {}}),
    [](const auto& p) { return p.param.name; });

TEST_F(WorkFolder, OutputLinesEndInCrLf) {
  start({"a"});
  tw::CopyRemainingLines(state);
  // Closing first gets buffered output into the file. The raw bytes are compared because output()
  // yields split lines, which would not show the line ends.
  state.out.close();
  EXPECT_EQ(kt::readFile(tw::kOutputFile), "a\r\n");
}

// The number is right-aligned in four columns after ".code", so 102 has one blank before it and 4
// has three. Other spacing does not match, while text before or after the code is allowed.
TEST(HasCode, FindsTheCodeLineTextAnywhere) {
  EXPECT_TRUE(tw::HasCode(".code 102\t\t\t# Metafile Description", 102));
  EXPECT_TRUE(tw::HasCode("x .code 102", 102));
  EXPECT_TRUE(tw::HasCode(".code   4", 4));
  EXPECT_FALSE(tw::HasCode(".code 4", 4));
  EXPECT_FALSE(tw::HasCode(".code  102", 102));
}

}  // namespace
