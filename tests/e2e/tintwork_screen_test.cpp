// tintwork in a real 80 x 25 terminal (tmux): the incompatible screen and the
// line-art question, answered with keys; the terminal after the run; the
// questions asked on standard error when the screen is not drawn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "terminal.h"
#include "tintwork_support.h"

namespace {

using e2e::Terminal;
using e2e::WaitForFile;
using twe2e::Folder;
using twe2e::kClipArt;
using twe2e::kDescriptionLine;
using twe2e::Tagged;
using twe2e::TextForm;

/// Runs tintwork in the folder; its exit code lands in exit.txt.
std::string Command(const Folder& f, const std::string& argument) {
  return "cd " + f.dir.path() + " && " + kt::bin("tintwork") + " " + argument +
         "; echo $? > exit.txt; sleep 60";
}

class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!kt::exists("/usr/bin/tmux")) GTEST_SKIP() << "tmux is not installed";
  }
};

TEST_F(ScreenTest, RefusedMetafileShowsRedFramedMessageThenCopies) {
  Folder f;
  const auto text = TextForm("Some other picture");
  f.write(text);
  Terminal term(f.dir.path());
  ASSERT_TRUE(term.start(Command(f, "02")));
  ASSERT_TRUE(term.waitFor("Press any key to continue.")) << term.capture();
  const std::string screen = term.capture();
  EXPECT_NE(screen.find("║  The currently selected file is not compatible ║"), std::string::npos)
      << screen;
  EXPECT_NE(screen.find("║  for use with Kelvane Version 1.0.             ║"), std::string::npos);
  EXPECT_NE(screen.find("╔" +
                        [] {
                          std::string s;
                          for (int i = 0; i < 48; ++i) s += "═";
                          return s;
                        }() +
                        "╗"),
            std::string::npos);
  // Light grey on red inside the yellow frame.
  EXPECT_NE(term.capture(true).find("\x1b[37mThe currently selected"), std::string::npos);
  EXPECT_NE(term.capture(true).find("\x1b[93m\x1b[41m"), std::string::npos);
  EXPECT_FALSE(kt::exists(f.dir / "exit.txt"));  // waits for the key

  term.sendKeys("x");
  ASSERT_TRUE(WaitForFile(f.dir / "exit.txt"));
  EXPECT_EQ(kt::readFile(f.dir / "exit.txt"), "0\n");
  EXPECT_NE(term.capture().find("restoring, please wait ..."), std::string::npos);
  EXPECT_EQ(f.resultLines(), text);
  EXPECT_FALSE(kt::exists(f.temp()));
}

TEST_F(ScreenTest, LineArtAskedAgainIsColouredOnYes) {
  Folder f;
  auto text = TextForm(kClipArt);
  text[kDescriptionLine] = Tagged('1', "15");
  f.write(text);
  Terminal term(f.dir.path());
  ASSERT_TRUE(term.start(Command(f, "ZTKTULIP.CGM")));
  ASSERT_TRUE(term.waitFor("Would you like to randomly color image? (y/n)")) << term.capture();
  EXPECT_NE(term.capture().find("Selected CGM already formatted for use as line art."),
            std::string::npos);
  term.sendKeys("q");  // not an answer
  term.sendKeys("y");
  ASSERT_TRUE(WaitForFile(f.dir / "exit.txt"));
  EXPECT_EQ(kt::readFile(f.dir / "exit.txt"), "0\n");
  const std::string screen = term.capture();
  EXPECT_NE(screen.find("Color / Black & White Conversion Window"), std::string::npos) << screen;
  EXPECT_NE(screen.find("Converting TULIP.CGM"), std::string::npos);
  EXPECT_NE(screen.find("Input format: Morrowgate, Inc."), std::string::npos);
  EXPECT_NE(screen.find("100% complete"), std::string::npos);
  // The closing message is written over the status text, behind its first word.
  EXPECT_NE(screen.find("Status: Rebuilding metafile ..."), std::string::npos);
  const auto out = f.resultLines();
  ASSERT_GT(out.size(), kDescriptionLine);
  EXPECT_EQ(out[kDescriptionLine], Tagged('r', "15"));
  EXPECT_NE(std::find(out.begin(), out.end(), ".code 523"), out.end());
}

TEST_F(ScreenTest, LongCountIsWipedBeforeThePercent) {
  Folder f;
  auto text = TextForm(kClipArt);
  text.insert(text.end() - 3, 12000, "      1\t      0");
  f.write(text);
  Terminal term(f.dir.path());
  ASSERT_TRUE(term.start(Command(f, "15")));
  ASSERT_TRUE(WaitForFile(f.dir / "exit.txt"));
  EXPECT_EQ(kt::readFile(f.dir / "exit.txt"), "0\n");
  // Status window row 8 is screen row 19; column 28 is screen column 34.
  const std::vector<std::string> rows = kt::lines(term.capture());
  ASSERT_GT(rows.size(), 18u);
  // The capture drops trailing blanks: nothing of the count may follow.
  EXPECT_EQ(rows[18], std::string(33, ' ') + "100% complete");
}

// Line art asked again: the description after the run tells the answer taken.
std::vector<std::string> LineArtAgain(const Folder& f) {
  auto text = TextForm(kClipArt);
  text[kDescriptionLine] = Tagged('1', "15");
  f.write(text);
  return text;
}

TEST_F(ScreenTest, AltNIsNotAnAnswer) {
  Folder f;
  LineArtAgain(f);
  Terminal term(f.dir.path());
  ASSERT_TRUE(term.start(Command(f, "ZTK")));
  ASSERT_TRUE(term.waitFor("Would you like to randomly color image? (y/n)")) << term.capture();
  term.pressKey("M-n");  // Alt+N: ESC n
  term.pressKey("M-N");
  term.sendKeys("y");
  ASSERT_TRUE(WaitForFile(f.dir / "exit.txt"));
  EXPECT_EQ(kt::readFile(f.dir / "exit.txt"), "0\n");
  const auto out = f.resultLines();
  ASSERT_GT(out.size(), kDescriptionLine);
  EXPECT_EQ(out[kDescriptionLine], Tagged('r', "15"));
}

struct EndCase {
  const char* name;
  std::string description;
  int firstRowBelow;  // the screen row below the lowest panel drawn (status window: 19)
};

void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class ScreenEnd : public ScreenTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(ScreenEnd, ShellGoesOnBelowThePanels) {
  Folder f;
  f.write(TextForm(GetParam().description));
  Terminal term(f.dir.path());
  ASSERT_TRUE(term.start("cd " + f.dir.path() + " && " + kt::bin("tintwork") +
                         " 15; echo prompt-here; sleep 60"));
  if (GetParam().description != kClipArt) {
    ASSERT_TRUE(term.waitFor("Press any key to continue."));
    term.sendKeys("x");
  }
  ASSERT_TRUE(term.waitFor("prompt-here")) << term.capture();
  const std::vector<std::string> rows = term.rows();
  ASSERT_GE(rows.size(), static_cast<size_t>(GetParam().firstRowBelow));
  EXPECT_EQ(rows[static_cast<size_t>(GetParam().firstRowBelow - 1)], "prompt-here")
      << term.capture();
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenEnd,
                         ::testing::Values(EndCase{"Converted", kClipArt, 20},
                                           EndCase{"Refused", "Some other picture", 24}),
                         [](const ::testing::TestParamInfo<EndCase>& param) {
                           return std::string(param.param.name);
                         });

TEST_F(ScreenTest, LineArtQuestionOnStandardErrorWhenOutputIsElsewhere) {
  Folder f;
  LineArtAgain(f);
  Terminal term(f.dir.path());
  ASSERT_TRUE(term.start(Command(f, "ZTK > screen.txt")));
  ASSERT_TRUE(term.waitFor("Would you like to randomly color image? (y/n)")) << term.capture();
  const std::vector<std::string> rows = term.rows();
  ASSERT_GE(rows.size(), 2u);
  EXPECT_EQ(rows[0], "Selected CGM already formatted for use as line art.");
  EXPECT_EQ(rows[1], "Would you like to randomly color image? (y/n)");
  term.sendKeys("y");
  ASSERT_TRUE(WaitForFile(f.dir / "exit.txt"));
  EXPECT_EQ(kt::readFile(f.dir / "exit.txt"), "0\n");
  EXPECT_EQ(kt::readFile(f.dir / "screen.txt"), "");
  const auto out = f.resultLines();
  ASSERT_GT(out.size(), kDescriptionLine);
  EXPECT_EQ(out[kDescriptionLine], Tagged('r', "15"));
}

TEST_F(ScreenTest, PressAnyKeyOnStandardErrorWhenOutputIsElsewhere) {
  Folder f;
  const auto text = TextForm("Some other picture");
  f.write(text);
  Terminal term(f.dir.path());
  ASSERT_TRUE(term.start(Command(f, "02 > screen.txt")));
  ASSERT_TRUE(term.waitFor("Press any key to continue.")) << term.capture();
  const std::string shown = term.capture();
  EXPECT_NE(shown.find("The currently selected file is not compatible\n"
                       "for use with Kelvane Version 1.0.\n"),
            std::string::npos)
      << shown;
  EXPECT_FALSE(kt::exists(f.dir / "exit.txt"));  // waits for the key
  term.sendKeys("x");
  ASSERT_TRUE(WaitForFile(f.dir / "exit.txt"));
  EXPECT_EQ(kt::readFile(f.dir / "exit.txt"), "0\n");
  EXPECT_EQ(kt::readFile(f.dir / "screen.txt"), "");
  EXPECT_EQ(f.resultLines(), text);
}

TEST_F(ScreenTest, SmallTerminalRunsWithoutTheScreen) {
  Folder f;
  LineArtAgain(f);
  Terminal term(f.dir.path());
  ASSERT_TRUE(term.start(Command(f, "ZTK"), 79, 20));
  ASSERT_TRUE(term.waitFor("Would you like to randomly color image? (y/n)")) << term.capture();
  const std::string shown = term.capture();
  EXPECT_NE(shown.find("tintwork: the terminal is smaller than 80 x 25; the screen is not drawn\n"
                       "Selected CGM already formatted for use as line art.\n"),
            std::string::npos)
      << shown;
  term.sendKeys("n");
  ASSERT_TRUE(WaitForFile(f.dir / "exit.txt"));
  EXPECT_EQ(kt::readFile(f.dir / "exit.txt"), "0\n");
  const auto out = f.resultLines();
  ASSERT_GT(out.size(), kDescriptionLine);
  EXPECT_EQ(out[kDescriptionLine], Tagged('1', "15"));
}

// In the middle of pass 2 the drawn cursor rests at column 28, row 8 of the
// status window (screen column 34, row 19), also when the last percent's digits
// were drawn at once rather than throttled. The program's status display and
// progress run in a probe that stops drawing at a point it tells.
TEST_F(ScreenTest, Pass2CursorRestsInFrontOfThePercent) {
  Folder f;
  const std::string shown = f.dir / "shown.txt", go = f.dir / "go.txt";
  Terminal term(f.dir.path());
  ASSERT_TRUE(term.start(std::string(KELVANE_STATUS_PROBE) + " " + shown + " " + go +
                         "; echo $? > " + (f.dir / "exit.txt") + "; sleep 60"));
  ASSERT_TRUE(WaitForFile(shown));
  EXPECT_EQ(kt::readFile(shown), "43\n");
  const auto cursor = [&] {
    return kt::run({"/usr/bin/tmux", "-S", f.dir / "tmux.socket", "display-message", "-p",
                    "#{cursor_x},#{cursor_y}"})
        .out;
  };
  // What the probe wrote reaches the terminal a moment later.
  EXPECT_TRUE(e2e::WaitUntil([&] { return cursor() == "33,18\n"; })) << cursor() << term.capture();
  const auto rows = term.rows();
  ASSERT_GT(rows.size(), 18u);
  EXPECT_EQ(rows[18].substr(33, 13), " 43% complete") << term.capture();
  kt::writeFile(go, "");
  ASSERT_TRUE(WaitForFile(f.dir / "exit.txt"));
  EXPECT_EQ(kt::readFile(f.dir / "exit.txt"), "0\n");
}

}  // namespace
