// The road's screens in a real terminal that already shows text, its cursor on
// the last row: the drawing starts on a cleared terminal (the earlier text kept
// in the terminal's history), a resize or `fg` draws it again on a cleared
// terminal, and however the road ends the shell's prompt comes below the
// drawing on a line of its own.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "road_support.h"
#include "terminal.h"

namespace {

constexpr const char* kQuestion = "Would you like to randomly color image? (y/n)";
constexpr const char* kLastWords = "Rebuilding metafile ...";

/// What happens while tintwork's line-art question waits for its answer.
enum class Act { kNone, kResize, kStopAndFg, kCtrlC };

struct CleanCase {
  const char* name;
  Act act;           ///< kNone: line art converted for the first time, so no question
  const char* last;  ///< a text of the drawing when the road has ended
  friend void PrintTo(const CleanCase& c, std::ostream* os) { *os << c.name; }
};

class CleanScreen : public ::testing::TestWithParam<CleanCase> {
 protected:
  void SetUp() override {
    if (!kt::exists("/usr/bin/tmux")) GTEST_SKIP() << "tmux is not installed";
  }
};

// Nothing of the shell's text from before the run is on the screen.
bool Clean(e2e::Terminal& term) { return term.capture().find("earlier") == std::string::npos; }

TEST_P(CleanScreen, PromptEndsBelowTheDrawing) {
  const Act act = GetParam().act;
  kt::TempDir dir;
  std::string in = road::Sample("harbour.cgm");
  if (act != Act::kNone) {  // line art converted again asks its question
    ASSERT_EQ(road::Convert(in, "ZTK", dir / "line.cgm").exitCode, 0);
    in = dir / "line.cgm";
  }
  e2e::Terminal term(dir.path());
  ASSERT_TRUE(
      term.start("env PS1='sh> ' " + road::BinEnv() + " bash --norc --noprofile --noediting -i"));
  ASSERT_TRUE(term.waitFor("sh>"));
  // Sixty lines of text first: the road starts with the cursor on the last row.
  term.sendKeys("seq -f 'earlier%g' 60; " + kt::source("scripts/convert") + " " + in + " ZTK " +
                (dir / "out.cgm"));
  term.pressKey("Enter");
  const std::string shown = act == Act::kNone ? kLastWords : kQuestion;
  ASSERT_TRUE(term.waitFor(shown)) << term.capture();
  EXPECT_TRUE(Clean(term)) << term.capture();
  const auto drawnAgain = [&] {
    return e2e::WaitUntil([&] {
      const std::string screen = term.capture();
      return screen.find(kQuestion) != std::string::npos &&
             screen.find("Stopped") == std::string::npos && Clean(term);
    });
  };
  switch (act) {
    case Act::kNone:
      break;
    case Act::kResize:
      term.resize(100, 30);  // the terminal brings rows of its history back into view
      ASSERT_TRUE(drawnAgain()) << term.capture();
      term.sendKeys("y");
      break;
    case Act::kStopAndFg:
      term.pressKey("C-z");
      ASSERT_TRUE(term.waitFor("Stopped")) << term.capture();
      term.sendKeys("fg");
      term.pressKey("Enter");
      ASSERT_TRUE(drawnAgain()) << term.capture();
      term.sendKeys("y");
      break;
    case Act::kCtrlC:
      term.pressKey("C-c");
      break;
  }
  const auto promptRow = [&] {
    const std::vector<std::string> rows = term.rows();
    for (size_t row = rows.size(); row-- > 0;)
      if (rows[row].rfind("sh>", 0) == 0) return static_cast<int>(row);
    return -1;
  };
  ASSERT_TRUE(e2e::WaitUntil([&] { return promptRow() >= 0; })) << term.capture();
  const std::vector<std::string> rows = term.rows();
  const int prompt = promptRow();
  int drawing = -1;  // a row of the drawing
  for (int row = 0; row < static_cast<int>(rows.size()); ++row)
    if (rows[row].find(GetParam().last) != std::string::npos) drawing = row;
  EXPECT_GE(drawing, 0) << term.capture();
  EXPECT_LT(drawing, prompt) << term.capture();
  for (int row = prompt + 1; row < static_cast<int>(rows.size()); ++row)
    EXPECT_EQ(rows[row], "") << "row " << row + 1 << " below the prompt\n" << term.capture();
  EXPECT_TRUE(Clean(term)) << term.capture();
  // The earlier text is kept in the terminal's history, above the screen.
  EXPECT_NE(term.history().find("earlier60\n"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, CleanScreen,
    ::testing::Values(CleanCase{"RoadEnds", Act::kNone, kLastWords},
                      CleanCase{"ResizeAtTheQuestion", Act::kResize, kLastWords},
                      CleanCase{"StopAndFgAtTheQuestion", Act::kStopAndFg, kLastWords},
                      CleanCase{"CtrlCAtTheQuestion", Act::kCtrlC, kQuestion}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
