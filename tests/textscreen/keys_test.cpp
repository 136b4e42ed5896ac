// Keys piped into a program, and the screen drawn in a real terminal.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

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
}

INSTANTIATE_TEST_SUITE_P(Keys, PipedKeys,
                         testing::Values(KeyCase{"", ""}, KeyCase{"a", "97\n"},
                                         KeyCase{"\r\n", "13\n13\n"}, KeyCase{"\x7f\b", "8\n8\n"},
                                         KeyCase{"\x1b", "27\n"}, KeyCase{"\x1bq", "27\n113\n"},
                                         KeyCase{"\x1b\x1b", "27\n27\n"},
                                         KeyCase{"\x1b[Dz", "75x\n122\n"},
                                         KeyCase{"\x1bOA", "72x\n"}, KeyCase{"\x1b[3~", "83x\n"},
                                         KeyCase{"\x1b[1;5C", "77x\n"},
                                         KeyCase{"\x1b[15~", "63x\n"}, KeyCase{"\x1b[99~", "0x\n"},
                                         KeyCase{"\x1b[1", "0x\n"}, KeyCase{"\x1b[\r", "0x\n13\n"},
                                         KeyCase{std::string("\0", 1), "0\n"}));

// Runs a command in a detached 80 x 25 tmux session.
struct Tmux {
  std::string name = "kt" + std::to_string(getpid());
  explicit Tmux(const std::string& command) {
    std::string start = "tmux new-session -d -x 80 -y 25 -s " + name + " '" + command + "'";
    EXPECT_EQ(std::system(start.c_str()), 0);
  }
  ~Tmux() { std::system(("tmux kill-session -t " + name + " 2>/dev/null").c_str()); }
  std::string capture(const std::string& flags = "") const {
    std::string path = "/tmp/" + name + ".txt";
    std::system(("tmux capture-pane -p " + flags + " -t " + name + " > " + path).c_str());
    std::string text = kt::readFile(path);
    std::remove(path.c_str());
    return text;
  }
  void keys(const std::string& keys) const {
    std::system(("tmux send-keys -t " + name + " " + keys).c_str());
  }
  // Waits up to five seconds for the text to appear.
  bool waitFor(const std::string& text) const {
    for (int i = 0; i < 250; ++i) {
      if (capture().find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  }
};

TEST(Terminal, DrawsOverWhatItShowsAndRestoresTheTerminal) {
  Tmux tmux("printf \"%s\\n\" keep-this-line; " + probe() + " draw; stty -a; sleep 30");
  ASSERT_TRUE(tmux.waitFor("press a key"));
  std::vector<std::string> rows = kt::lines(tmux.capture());
  ASSERT_GE(rows.size(), 6u);
  EXPECT_EQ(rows[0].substr(0, 14), "keep-this-line");  // never cleared
  EXPECT_EQ(rows[2].substr(4), "╔══╗");
  EXPECT_EQ(rows[3].substr(4), "║ab║");
  EXPECT_EQ(rows[4].substr(4), "╚══╝");
  std::string coloured = tmux.capture("-e");
  EXPECT_NE(coloured.find("\x1b[93m"), std::string::npos) << coloured;  // yellow
  EXPECT_NE(coloured.find("41m"), std::string::npos) << coloured;       // on red
  tmux.keys("Left");
  ASSERT_TRUE(tmux.waitFor("got 75 extended"));
  tmux.keys("Escape");  // a lone Esc: nothing follows it
  ASSERT_TRUE(tmux.waitFor("got 27 plain"));
  tmux.keys("F5");
  ASSERT_TRUE(tmux.waitFor("got 63 extended"));
  tmux.keys("Enter");
  ASSERT_TRUE(tmux.waitFor("got 13 plain"));
  tmux.keys("q");
  ASSERT_TRUE(tmux.waitFor("speed"));  // stty ran after the program
  std::string after = tmux.capture();
  EXPECT_NE(after.find(" echo "), std::string::npos) << after;
  EXPECT_NE(after.find(" icanon "), std::string::npos) << after;
}

}  // namespace

namespace {

TEST(Terminal, IsRestoredWhenTheProgramIsTerminated) {
  Tmux tmux(probe() + " draw; stty -a; sleep 30");
  ASSERT_TRUE(tmux.waitFor("press a key, pid "));
  std::string shown = tmux.capture();
  int pid = std::atoi(shown.c_str() + shown.find("pid ") + 4);
  ASSERT_GT(pid, 0);
  ASSERT_EQ(kill(pid, SIGTERM), 0);
  ASSERT_TRUE(tmux.waitFor("speed"));
  std::string after = tmux.capture();
  EXPECT_NE(after.find(" echo "), std::string::npos) << after;
  EXPECT_NE(after.find(" icanon "), std::string::npos) << after;
}

}  // namespace
