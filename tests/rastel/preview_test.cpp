// The picture shown on a real terminal (tmux) while it is kept on the screen,
// and the key waits after a failure.
#include "rastel/preview.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "support/files.h"
#include "support/metafile.h"
#include "support/run.h"
#include "tests/e2e/terminal.h"

namespace {

/// A shell in the folder with a short prompt; the shell does not touch the
/// terminal's modes, so what a program leaves behind stays visible.
std::string shellIn(const kt::TempDir& dir) {
  return "cd " + dir.path() + " && PS1='sh> ' exec sh";
}

void writeSquare(const kt::TempDir& dir) {
  kt::CgmBytes m;
  m.begin().element(522, {1}).element(523, {5}).points(407, {0, 0, 939, 0, 939, 939, 0, 939});
  kt::writeFile(dir / "pic.cgm", m.end().str());
}

/// The metafile of file `i` of a run: p0.cgm, p1.cgm, ...; `extension` replaces ".cgm".
std::string numbered(int i, const char* extension = ".cgm") {
  return std::string(1, 'p').append(std::to_string(i)).append(extension);
}

/// Starts the shell in the folder, the square written there, and waits for its prompt.
bool startShellWithSquare(e2e::Terminal& t, const kt::TempDir& dir) {
  writeSquare(dir);
  return t.start(shellIn(dir)) && t.waitFor("sh>");
}

/// Checks that the modes `stty -a` saved in the file read lines with echo.
void expectLinesWithEcho(const std::string& sttyFile) {
  SCOPED_TRACE(sttyFile);
  std::string modes = kt::readFile(sttyFile);
  modes.insert(0, 1, ' ');
  EXPECT_NE(modes.find(" icanon "), std::string::npos) << modes;
  EXPECT_NE(modes.find(" echo "), std::string::npos) << modes;
}

/// Waits until the shell has shown its prompt the given number of times, each
/// at the start of a row. Keys typed before the shell is back would reach the
/// terminal while the program still holds it in key mode, and be lost.
bool waitForPrompts(e2e::Terminal& t, size_t count) {
  return e2e::WaitUntil([&] {
    size_t seen = 0;
    for (const std::string& row : t.rows()) seen += row.starts_with("sh>") ? 1 : 0;
    return seen >= count;
  });
}

/// Waits until the program reads keys one at a time without echo; false after ten seconds.
bool waitForKeyMode(e2e::Terminal& t) {
  for (int i = 0; i < 200; ++i) {
    const std::string now = kt::run({"/bin/stty", "-F", t.tty(), "-a"}).out;
    if (now.find(" -icanon ") != std::string::npos && now.find(" -echo ") != std::string::npos)
      return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

TEST(RastelPreview, ShownOnTheAlternateScreen) {
  if (access("/usr/bin/tmux", X_OK) != 0) GTEST_SKIP() << "tmux is not installed";
  kt::TempDir dir;
  e2e::Terminal t(dir.path());
  ASSERT_TRUE(startShellWithSquare(t, dir));
  ASSERT_TRUE(t.logTo(dir / "log"));
  // The quotes keep the typed command from showing the text the run's end shows.
  t.sendKeys(kt::bin("rastel") + " pic.cgm; echo DO''NE\r");
  ASSERT_TRUE(t.waitFor("DONE"));
  ASSERT_TRUE(e2e::WaitForFile(dir / "log"));

  std::string log = kt::readFile(dir / "log");
  EXPECT_NE(log.find("\x1b[?1049h"), std::string::npos) << "the alternate screen was used";
  EXPECT_NE(log.find("\u2580"), std::string::npos) << "the picture was shown";
  EXPECT_NE(log.find("48;2;255;85;0m"), std::string::npos) << "the solid fill's colour";
  EXPECT_NE(log.find("48;2;255;255;255m"), std::string::npos) << "the white area";
  std::string after = t.capture();
  std::string joined = after;  // a long command wraps at 80 columns
  std::erase(joined, '\n');
  EXPECT_NE(joined.find("sh> " + kt::bin("rastel") + " pic.cgm; echo DO''NE"), std::string::npos)
      << "the command is still on the screen:\n"
      << after;
  EXPECT_NE(after.find("rastel version 1.0"), std::string::npos) << after;
  EXPECT_NE(after.find("PCX images written by the Kelvane PCX writer"), std::string::npos);
  EXPECT_EQ(after.find("\u2580"), std::string::npos);
  EXPECT_EQ(t.capture(true).find("\x1b["), std::string::npos) << "no colours left set";
  EXPECT_TRUE(kt::exists(dir / "pic.pcx"));
}

// Each picture is shown, but only the last metafile's stays 500 ms: a run of many files is
// not slowed by half a second for each one.
TEST(RastelPreview, OnlyTheLastPictureIsKept) {
  if (access("/usr/bin/tmux", X_OK) != 0) GTEST_SKIP() << "tmux is not installed";
  constexpr int kFiles = 24;  // 12 seconds when each picture was kept
  kt::TempDir dir;
  writeSquare(dir);
  const std::string square = kt::readFile(dir / "pic.cgm");
  std::remove((dir / "pic.cgm").c_str());
  for (int i = 0; i < kFiles; ++i) kt::writeFile(dir / numbered(i), square);
  e2e::Terminal t(dir.path());
  ASSERT_TRUE(t.start(shellIn(dir)) && t.waitFor("sh>"));
  ASSERT_TRUE(t.logTo(dir / "log"));
  const auto start = std::chrono::steady_clock::now();
  t.sendKeys(kt::bin("rastel") + " p*.cgm; echo DO''NE $?\r");
  ASSERT_TRUE(t.waitFor("DONE 0")) << t.capture();
  const auto took = std::chrono::steady_clock::now() - start;
  EXPECT_LT(took, std::chrono::seconds(6));
  for (int i = 0; i < kFiles; ++i) EXPECT_TRUE(kt::exists(dir / numbered(i, ".pcx")));
  ASSERT_TRUE(e2e::WaitForFile(dir / "log"));
  const std::string log = kt::readFile(dir / "log");
  size_t shown = 0;
  for (size_t at = log.find("\x1b[?1049h"); at != std::string::npos;
       at = log.find("\x1b[?1049h", at + 1))
    ++shown;
  EXPECT_EQ(shown, static_cast<size_t>(kFiles)) << "every picture is shown";
}

// A key ends the pause on the last picture, and is taken: it does not reach the shell. The
// key is typed ahead, before the pause begins, so that no timing decides the outcome.
TEST(RastelPreview, KeyEndsThePauseAndIsTaken) {
  if (access("/usr/bin/tmux", X_OK) != 0) GTEST_SKIP() << "tmux is not installed";
  kt::TempDir dir;
  e2e::Terminal t(dir.path());
  ASSERT_TRUE(startShellWithSquare(t, dir));
  t.sendKeys(kt::bin("rastel") + " pic.cgm; echo DO''NE $?\rx");
  ASSERT_TRUE(t.waitFor("DONE 0")) << t.capture();
  ASSERT_TRUE(waitForPrompts(t, 2)) << t.capture();
  t.sendKeys("echo GO''T\r");
  ASSERT_TRUE(t.waitFor("GOT")) << t.capture();
  EXPECT_EQ(t.capture().find("xecho"), std::string::npos) << t.capture();
  EXPECT_TRUE(kt::exists(dir / "pic.pcx"));
}

TEST(RastelPreview, FailureWaitsForOneKeyWithoutEcho) {
  if (access("/usr/bin/tmux", X_OK) != 0) GTEST_SKIP() << "tmux is not installed";
  kt::TempDir dir;
  kt::CgmBytes m;
  kt::writeFile(dir / "pic.cgm", m.begin().points(401, {0, 0, 99, 99}).end().str());
  e2e::Terminal t(dir.path());
  ASSERT_TRUE(t.start("cd " + dir.path() + " && " + kt::bin("rastel") +
                      " pic.cgm nowhere/; echo DONE $?; sleep 30"));
  ASSERT_TRUE(t.waitFor("press any key"));
  std::string waiting = t.capture();
  // Long lines wrap at 80 columns: the texts are looked for in the lines joined.
  std::string joined = waiting;
  std::erase(joined, '\n');
  EXPECT_NE(joined.find("error -2 writing PCX file"), std::string::npos) << waiting;
  EXPECT_NE(joined.find(": nowhere/pic.pcx: No such file or directory"), std::string::npos)
      << waiting;
  EXPECT_LT(joined.find("nowhere/pic.pcx"), joined.find("press any key")) << waiting;
  EXPECT_EQ(waiting.find("DONE"), std::string::npos) << "a key is awaited";
  t.sendKeys("q");
  ASSERT_TRUE(t.waitFor("DONE"));
  std::string after = t.capture();
  EXPECT_NE(after.find("DONE 1"), std::string::npos) << after;
  EXPECT_EQ(after.find("q"), std::string::npos) << "the key is not echoed";
  EXPECT_EQ(after.find("\u2580"), std::string::npos);
}

TEST(RastelPreview, CtrlCInTheKeyWaitRestoresTheTerminal) {
  if (access("/usr/bin/tmux", X_OK) != 0) GTEST_SKIP() << "tmux is not installed";
  kt::TempDir dir;
  e2e::Terminal t(dir.path());
  ASSERT_TRUE(startShellWithSquare(t, dir));
  t.sendKeys(kt::bin("rastel") + " pic.cgm nowhere/\r");
  ASSERT_TRUE(t.waitFor("press any key"));
  ASSERT_TRUE(waitForKeyMode(t));
  t.pressKey("C-c");
  ASSERT_TRUE(waitForPrompts(t, 2)) << t.capture();
  t.sendKeys("stty -a >stty.txt; echo END $?\r");
  ASSERT_TRUE(t.waitFor("END 0")) << t.capture();
  expectLinesWithEcho(dir / "stty.txt");
  EXPECT_FALSE(kt::exists(dir / "pic.pcx"));
}

TEST(RastelPreview, CtrlZInTheKeyWaitRestoresTheTerminalUntilFg) {
  if (access("/usr/bin/tmux", X_OK) != 0) GTEST_SKIP() << "tmux is not installed";
  kt::TempDir dir;
  e2e::Terminal t(dir.path());
  ASSERT_TRUE(startShellWithSquare(t, dir));
  t.sendKeys(kt::bin("rastel") + " pic.cgm nowhere/; echo EN''D $?\r");
  ASSERT_TRUE(t.waitFor("press any key"));
  ASSERT_TRUE(waitForKeyMode(t));
  t.pressKey("C-z");
  ASSERT_TRUE(waitForPrompts(t, 2)) << t.capture();
  t.sendKeys("stty -a >stty.txt; echo STO''PPED\r");
  ASSERT_TRUE(t.waitFor("STOPPED")) << t.capture();
  expectLinesWithEcho(dir / "stty.txt");
  t.sendKeys("fg\r");
  // Continued, the program reads keys without echo again.
  ASSERT_TRUE(waitForKeyMode(t));
  t.sendKeys("k");
  ASSERT_TRUE(t.waitFor("END 1")) << t.capture();
  EXPECT_EQ(t.capture().find("fgk"), std::string::npos) << "the key is not echoed after fg";
}

TEST(RastelPreview, FitsFourByThreeIntoTheTerminal) {
  struct Case {
    int columns, lines, width, height;
  };
  for (Case c :
       {Case{80, 24, 64, 24}, Case{80, 100, 80, 30}, Case{200, 50, 133, 50}, Case{1, 1, 1, 1}}) {
    rastel::PreviewSize s = rastel::fitPreview(c.columns, c.lines);
    EXPECT_EQ(s.columns, c.width) << c.columns << "x" << c.lines;
    EXPECT_EQ(s.lines, c.height) << c.columns << "x" << c.lines;
  }
}

}  // namespace
