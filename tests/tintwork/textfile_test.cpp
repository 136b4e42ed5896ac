// The text files: lines as read (CR LF or LF, long lines, Ctrl-Z) and as written.
#include "tintwork/textfile.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "driver_fixture.h"

namespace {

using twtest::WorkFolder;

struct ReadCase {
  std::string name;
  std::string bytes;
  std::vector<std::string> lines;
  friend void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }
};

class LineInputTest : public WorkFolder, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(LineInputTest, CopiesLinesAsRead) {
  startRaw(GetParam().bytes);
  tw::CopyRemainingLines(state);
  EXPECT_EQ(output(), GetParam().lines);
}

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
  state.out.close();
  EXPECT_EQ(kt::readFile(tw::kOutputFile), "a\r\n");
}

}  // namespace
