// Keys piped into a program and typed on a terminal, and the screen drawn in a
// real terminal: restored however the program ends, stops or is resized.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "e2e/terminal.h"
#include "support/files.h"
#include "support/run.h"

namespace {

std::string probe() { return TEXTSCREEN_PROBE; }

struct KeyCase {
  std::string input;
  std::string keys;  // one line a key, "x" after an extended key's code
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << testing::PrintToString(c.input); }

class PipedKeys : public testing::TestWithParam<KeyCase> {};

TEST_P(PipedKeys, AreReadByteByByte) {
  kt::RunOptions options;
  options.input = GetParam().input;
  kt::RunResult r = kt::run({probe(), "keys"}, options);
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out, GetParam().keys + "end\nend\n");  // and nothing drawn
  EXPECT_EQ(r.err, "");
}

// From a pipe an escape sequence is the bytes it is made of.
INSTANTIATE_TEST_SUITE_P(
    Keys, PipedKeys,
    testing::Values(KeyCase{"", ""}, KeyCase{"a", "97\n"}, KeyCase{"\r\n", "13\n13\n"},
                    KeyCase{"\x7f\b", "8\n8\n"}, KeyCase{"\x1b", "27\n"},
                    KeyCase{"\x1bq", "27\n113\n"}, KeyCase{"\x1b\x1b", "27\n27\n"},
                    KeyCase{"\x1b[Dz", "27\n91\n68\n122\n"}, KeyCase{"\x1bOA", "27\n79\n65\n"},
                    KeyCase{"\x1b[3~", "27\n91\n51\n126\n"},
                    KeyCase{"x\x1bOK\r", "120\n27\n79\n75\n13\n"}, KeyCase{"\x1bn", "27\n110\n"},
                    KeyCase{"\x1b[\r", "27\n91\n13\n"}, KeyCase{std::string("\0", 1), "0\n"}));

/// A folder and a terminal of the test's own.
struct Session {
  kt::TempDir dir;
  e2e::Terminal term{dir.path()};

  /// Starts an interactive shell with job control, reading lines without an
  /// editor, and waits for its prompt.
  bool startShell() {
    return term.start("env PS1='sh> ' bash --norc --noprofile --noediting -i") &&
           term.waitFor("sh>");
  }
};

// The bytes, typed at once on a terminal, and the keys the probe shows.
struct TypedCase {
  std::string input;
  std::string keys;  // as the probe shows them: "x" after an extended key's code
};

void PrintTo(const TypedCase& c, std::ostream* os) { *os << testing::PrintToString(c.input); }

class TypedKeys : public testing::TestWithParam<TypedCase> {};

TEST_P(TypedKeys, AreDecoded) {
  Session s;
  ASSERT_TRUE(s.term.start(probe() + " typed; sleep 30"));
  ASSERT_TRUE(s.term.waitFor("ready"));
  s.term.sendBytes(GetParam().input + "\x04");  // Ctrl-D ends the probe
  ASSERT_TRUE(s.term.waitFor("done")) << s.term.capture();
  std::vector<std::string> rows = s.term.rows();
  ASSERT_GE(rows.size(), 2u);
  EXPECT_EQ(rows[1], GetParam().keys + "done");
}

INSTANTIATE_TEST_SUITE_P(
    Keys, TypedKeys,
    testing::Values(TypedCase{"a", "97 "}, TypedCase{"\r", "13 "}, TypedCase{"\x7f", "8 "},
                    TypedCase{"\x1b", "27 "}, TypedCase{"\x1b\x1b", "27 27 "},
                    TypedCase{"\x1b[Dz", "75x 122 "}, TypedCase{"\x1bOA", "72x "},
                    TypedCase{"\x1b[3~", "83x "}, TypedCase{"\x1b[1;5C", "77x "},
                    TypedCase{"\x1b[15~", "63x "}, TypedCase{"\x1b[99~", "0x "},
                    TypedCase{"\x1b[1", "0x "}, TypedCase{"\x1b[\r", "0x 13 "},
                    TypedCase{"\x1bn", "49x "}, TypedCase{"\x1bN", "49x "},
                    TypedCase{"\x1by", "21x "}, TypedCase{"\x1bq", "16x "},
                    TypedCase{"\x1b\x31", "27 49 "}, TypedCase{"x\x1bOK\r", "120 0x 13 "}));

TEST(TypedKeys, EscAndOAloneIsAltO) {
  Session s;
  ASSERT_TRUE(s.term.start(probe() + " typed; sleep 30"));
  ASSERT_TRUE(s.term.waitFor("ready"));
  s.term.sendBytes("\x1bO");
  ASSERT_TRUE(s.term.waitFor("24x")) << s.term.capture();  // nothing followed: not a sequence
  s.term.sendBytes("A\x04");
  ASSERT_TRUE(s.term.waitFor("done"));
  EXPECT_EQ(s.term.rows().at(1), "24x 65 done");
}

// The process id the probe shows on its screen, 0 when none.
int shownPid(e2e::Terminal& term) {
  std::string shown = term.capture();
  size_t at = shown.find("pid ");
  return at == std::string::npos ? 0 : std::atoi(shown.c_str() + at + 4);
}

// The terminal's modes, as stty tells them.
std::string modes(e2e::Terminal& term) {
  std::string text(1, ' ');
  text.append(kt::run({"/bin/stty", "-a", "-F", term.tty()}).out).push_back(' ');
  for (char& c : text)
    if (c == '\n') c = ' ';
  return text;
}

// Writes bytes to the terminal behind the program's back, as another program would.
void scribble(e2e::Terminal& term, const std::string& bytes) {
  int fd = open(term.tty().c_str(), O_WRONLY | O_NOCTTY);
  ASSERT_GE(fd, 0);
  EXPECT_EQ(write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  close(fd);
}

TEST(Terminal, DrawsOnACleanTerminalAndRestoresIt) {
  Session s;
  ASSERT_TRUE(
      s.term.start("printf \"%s\\n\" keep-this-line; " + probe() + " draw; stty -a; sleep 30"));
  e2e::Terminal& term = s.term;
  ASSERT_TRUE(term.waitFor("press a key"));
  std::vector<std::string> rows = term.rows();
  ASSERT_GE(rows.size(), 6u);
  // The earlier text is scrolled up into the terminal's history, not left around the picture.
  EXPECT_EQ(term.capture().find("keep-this-line"), std::string::npos) << term.capture();
  EXPECT_NE(term.history().find("keep-this-line\n"), std::string::npos);
  EXPECT_EQ(rows[2].substr(4), "╔══╗");
  EXPECT_EQ(rows[3].substr(4), "║ab║");
  EXPECT_EQ(rows[4].substr(4), "╚══╝");
  std::string coloured = term.capture(true);
  EXPECT_NE(coloured.find("\x1b[93m"), std::string::npos) << coloured;  // yellow
  EXPECT_NE(coloured.find("41m"), std::string::npos) << coloured;       // on red
  term.pressKey("Left");
  ASSERT_TRUE(term.waitFor("got 75 extended"));
  term.pressKey("Escape");  // a lone Esc: nothing follows it
  ASSERT_TRUE(term.waitFor("got 27 plain"));
  term.pressKey("F5");
  ASSERT_TRUE(term.waitFor("got 63 extended"));
  term.pressKey("Enter");
  ASSERT_TRUE(term.waitFor("got 13 plain"));
  term.pressKey("M-n");  // Alt+N
  ASSERT_TRUE(term.waitFor("got 49 extended"));
  term.pressKey("q");
  ASSERT_TRUE(term.waitFor("speed"));  // stty ran after the program
  std::string after = term.capture();
  EXPECT_NE(after.find(" echo "), std::string::npos) << after;
  EXPECT_NE(after.find(" icanon "), std::string::npos) << after;
}

class TerminalSignal : public testing::TestWithParam<int> {};

TEST_P(TerminalSignal, IsRestoredWhenTheProgramIsTerminated) {
  Session s;
  ASSERT_TRUE(s.term.start("ulimit -c 0; " + probe() + " draw; stty -a; sleep 30"));
  ASSERT_TRUE(s.term.waitFor("press a key, pid "));
  int pid = shownPid(s.term);
  ASSERT_GT(pid, 0);
  ASSERT_EQ(kill(pid, GetParam()), 0);
  ASSERT_TRUE(s.term.waitFor("speed"));
  std::string after = s.term.capture();
  EXPECT_NE(after.find(" echo "), std::string::npos) << after;
  EXPECT_NE(after.find(" icanon "), std::string::npos) << after;
  // The shell goes on below the picture, in the terminal's own colours.
  std::vector<std::string> rows = s.term.rows();
  ASSERT_GE(rows.size(), 9u);
  EXPECT_EQ(rows[3].substr(4), "║ab║");
  EXPECT_EQ(rows[7].substr(0, 11), "press a key") << after;
  EXPECT_NE(rows[8], "") << after;
  const std::string coloured = s.term.capture(true);
  EXPECT_EQ(coloured.find("41m", coloured.find("speed")), std::string::npos) << coloured;
}

std::string signalName(const testing::TestParamInfo<int>& param) {
  return sigabbrev_np(param.param);
}

INSTANTIATE_TEST_SUITE_P(Signals, TerminalSignal,
                         testing::Values(SIGTERM, SIGQUIT, SIGABRT, SIGINT, SIGHUP), signalName);

TEST(Terminal, IgnoredHangupStaysIgnored) {
  Session s;
  ASSERT_TRUE(s.term.start("trap '' HUP; " + probe() + " draw; sleep 30"));
  ASSERT_TRUE(s.term.waitFor("press a key, pid "));
  ASSERT_EQ(kill(shownPid(s.term), SIGHUP), 0);
  s.term.pressKey("Left");
  ASSERT_TRUE(s.term.waitFor("got 75 extended"));
}

// Where the shell goes on after the program: the first row below the picture.
struct EndCase {
  std::string key;
  std::string name;
};

void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class TerminalEnd : public testing::TestWithParam<EndCase> {};

TEST_P(TerminalEnd, LeavesTheCursorBelowThePicture) {
  Session s;
  // The shell's trap lets Ctrl-C end the probe, not the shell.
  ASSERT_TRUE(s.term.start("trap : INT; " + probe() + " draw; echo after-run; sleep 30"));
  ASSERT_TRUE(s.term.waitFor("press a key"));
  s.term.pressKey(GetParam().key);
  ASSERT_TRUE(s.term.waitFor("after-run"));
  std::vector<std::string> rows = s.term.rows();
  ASSERT_GE(rows.size(), 9u);
  EXPECT_EQ(rows[7].substr(0, 11), "press a key");
  EXPECT_EQ(rows[8], "after-run");
}

std::string endName(const testing::TestParamInfo<EndCase>& param) { return param.param.name; }

INSTANTIATE_TEST_SUITE_P(Terminal, TerminalEnd,
                         testing::Values(EndCase{"q", "Quit"}, EndCase{"C-c", "CtrlC"}), endName);

TEST(Terminal, EchoIsOffFromTheFirstDrawing) {
  Session s;
  ASSERT_TRUE(s.term.start(probe() + " draw " + (s.dir / "go") + "; sleep 30"));
  ASSERT_TRUE(s.term.waitFor("press a key"));
  std::string before = modes(s.term);
  EXPECT_NE(before.find(" -echo "), std::string::npos) << before;
  EXPECT_NE(before.find(" -icanon "), std::string::npos) << before;
  s.term.sendKeys("zz");
  kt::writeFile(s.dir / "go", "x");  // the probe reads keys from now on
  ASSERT_TRUE(s.term.waitFor("got 122 plain"));
  EXPECT_EQ(s.term.capture().find("zz"), std::string::npos) << s.term.capture();
}

TEST(Terminal, CtrlZRestoresAndFgRedraws) {
  Session s;
  ASSERT_TRUE(s.startShell());
  s.term.sendKeys(probe() + " draw");
  s.term.pressKey("Enter");
  ASSERT_TRUE(s.term.waitFor("press a key, pid "));
  s.term.pressKey("C-z");
  ASSERT_TRUE(s.term.waitFor("Stopped")) << s.term.capture();
  std::string stopped = modes(s.term);
  EXPECT_NE(stopped.find(" echo "), std::string::npos) << stopped;
  EXPECT_NE(stopped.find(" icanon "), std::string::npos) << stopped;
  s.term.sendKeys("printf '\\033[4;5Hshell-text\\n'");  // the shell writes over the picture
  s.term.pressKey("Enter");
  ASSERT_TRUE(e2e::WaitUntil([&] { return s.term.capture().find("ab") == std::string::npos; }))
      << s.term.capture();
  s.term.sendKeys("fg");
  s.term.pressKey("Enter");
  ASSERT_TRUE(s.term.waitFor("║ab║")) << s.term.capture();
  EXPECT_NE(s.term.capture().find("press a key, pid"), std::string::npos);
  // Drawn again on a cleared terminal: nothing the shell wrote meanwhile is left.
  for (const char* text : {"shell-text", "Stopped", "sh>"})
    EXPECT_EQ(s.term.capture().find(text), std::string::npos) << text << "\n" << s.term.capture();
  std::string resumed = modes(s.term);
  EXPECT_NE(resumed.find(" -echo "), std::string::npos) << resumed;
  s.term.pressKey("Left");
  ASSERT_TRUE(s.term.waitFor("got 75 extended"));
}

TEST(Terminal, InTheBackgroundDrawsWithoutStopping) {
  Session s;
  ASSERT_TRUE(s.startShell());
  // Taking the terminal's modes from the background would stop the program.
  s.term.sendKeys(probe() + " count 3 & wait $!; echo $? > " + (s.dir / "status"));
  s.term.pressKey("Enter");
  ASSERT_TRUE(e2e::WaitForFile(s.dir / "status")) << s.term.capture();
  EXPECT_EQ(kt::readFile(s.dir / "status"), "0\n") << s.term.capture();
  EXPECT_NE(s.term.capture().find("processing line 3"), std::string::npos) << s.term.capture();
}

TEST(Terminal, ResumedInTheBackgroundEndsWithoutStopping) {
  Session s;
  ASSERT_TRUE(s.startShell());
  s.term.sendKeys(probe() + " hold " + (s.dir / "go"));
  s.term.pressKey("Enter");
  ASSERT_TRUE(s.term.waitFor("holding"));
  s.term.pressKey("C-z");
  ASSERT_TRUE(s.term.waitFor("Stopped")) << s.term.capture();
  // The shell's wait comes back when the job ends or stops again; jobs tells which.
  s.term.sendKeys("bg; wait; jobs > " + (s.dir / "jobs") + "; echo $? > " + (s.dir / "status"));
  s.term.pressKey("Enter");
  kt::writeFile(s.dir / "go", "x");  // the probe ends, in the background
  ASSERT_TRUE(e2e::WaitForFile(s.dir / "status")) << s.term.capture();
  EXPECT_EQ(kt::readFile(s.dir / "jobs").find("Stopped"), std::string::npos)
      << kt::readFile(s.dir / "jobs");
}

TEST(Terminal, ResizeRedrawsTheWholeScreen) {
  Session s;
  ASSERT_TRUE(s.term.start(probe() + " draw; sleep 30"));
  ASSERT_TRUE(s.term.waitFor("press a key"));
  // Over the picture and, on row 20, where the program drew nothing.
  scribble(s.term, "\x1b[4;5HXXXXXX\x1b[8;1HYYYYYY\x1b[20;1HZZZZZZ");
  ASSERT_TRUE(s.term.waitFor("ZZZZZZ"));
  s.term.resize(100, 30);
  ASSERT_TRUE(s.term.waitFor("║ab║")) << s.term.capture();
  ASSERT_TRUE(s.term.waitFor("press a key")) << s.term.capture();
  EXPECT_EQ(s.term.capture().find("XX"), std::string::npos) << s.term.capture();
  EXPECT_EQ(s.term.capture().find("YY"), std::string::npos) << s.term.capture();
  EXPECT_EQ(s.term.capture().find("ZZ"), std::string::npos) << s.term.capture();
}

struct SizeCase {
  int columns, rows;
};

void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.columns << "x" << c.rows; }

class SmallTerminal : public testing::TestWithParam<SizeCase> {};

TEST_P(SmallTerminal, IsNotDrawnButAsksOnStandardError) {
  Session s;
  ASSERT_TRUE(
      s.term.start(probe() + " draw; echo exit=$?; sleep 30", GetParam().columns, GetParam().rows));
  ASSERT_TRUE(s.term.waitFor("the terminal is smaller than 80 x 25; the screen is not drawn"))
      << s.term.capture();
  ASSERT_TRUE(s.term.waitFor("press a key, pid")) << s.term.capture();  // said, not drawn
  EXPECT_EQ(s.term.capture().find("╔"), std::string::npos) << s.term.capture();
  s.term.pressKey("Left");  // keys still come from the terminal
  ASSERT_TRUE(s.term.waitFor("got 75 extended")) << s.term.capture();
  s.term.sendKeys("q");
  ASSERT_TRUE(s.term.waitFor("exit=0"));
}

INSTANTIATE_TEST_SUITE_P(Terminal, SmallTerminal,
                         testing::Values(SizeCase{79, 30}, SizeCase{100, 24}));

TEST(Terminal, WithOutputElsewhereTheQuestionIsAskedOnStandardError) {
  Session s;
  ASSERT_TRUE(
      s.term.start(probe() + " draw > " + (s.dir / "out.txt") + "; echo exit=$?; sleep 30"));
  ASSERT_TRUE(s.term.waitFor("press a key, pid")) << s.term.capture();
  std::vector<std::string> rows = s.term.rows();
  ASSERT_GE(rows.size(), 2u);
  EXPECT_EQ(rows[0], "ab");  // the box's text, without its frame
  EXPECT_EQ(rows[1].substr(0, 16), "press a key, pid");
  s.term.pressKey("Left");
  ASSERT_TRUE(s.term.waitFor("got 75 extended"));
  s.term.sendKeys("q");
  ASSERT_TRUE(s.term.waitFor("exit=0"));
  EXPECT_EQ(kt::readFile(s.dir / "out.txt"), "");
}

}  // namespace
