// The picture shown on a real terminal (tmux) while it is kept on the screen.
#include "rastel/preview.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "support/files.h"
#include "support/metafile.h"
#include "support/run.h"

namespace {

/// A detached tmux server of its own, 80 x 25, killed at the end.
class Tmux {
 public:
  Tmux() : socket_("rastel-preview-" + std::to_string(getpid()) + "-" + std::to_string(next())) {}
  ~Tmux() { tmux({"kill-server"}); }
  kt::RunResult tmux(std::vector<std::string> args) {
    args.insert(args.begin(), {"/usr/bin/tmux", "-u", "-L", socket_});
    return kt::run(args);
  }
  std::string capture(bool escapes) {
    std::vector<std::string> args = {"capture-pane", "-p", "-t", "t"};
    if (escapes) args.push_back("-e");
    return tmux(args).out;
  }
  /// Captures until `text` shows, for at most `seconds`.
  std::string waitFor(const std::string& text, bool escapes, double seconds) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    std::string screen;
    while (std::chrono::steady_clock::now() < end) {
      screen = capture(escapes);
      if (screen.find(text) != std::string::npos) return screen;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return screen;
  }

 private:
  static int next() {
    static int count = 0;
    return ++count;
  }
  std::string socket_;
};

TEST(RastelPreview, PictureShownThenTerminalRestored) {
  if (access("/usr/bin/tmux", X_OK) != 0) GTEST_SKIP() << "tmux is not installed";
  kt::TempDir dir;
  kt::CgmBytes m;
  m.begin().element(522, {1}).element(523, {5}).points(407, {0, 0, 939, 0, 939, 939, 0, 939});
  kt::writeFile(dir / "pic.cgm", m.end().str());
  Tmux t;
  // The run waits for "go" so that everything it writes is logged from the start.
  std::string command = "cd " + dir.path() + " && while [ ! -e go ]; do sleep 0.02; done; " +
                        kt::bin("rastel") + " pic.cgm; echo DONE; sleep 30";
  ASSERT_EQ(t.tmux({"new-session", "-d", "-s", "t", "-x", "80", "-y", "25", command}).exitCode, 0);
  ASSERT_EQ(t.tmux({"pipe-pane", "-t", "t", "cat >" + dir / "log"}).exitCode, 0);
  kt::writeFile(dir / "go", "");

  std::string after = t.waitFor("DONE", false, 10);
  std::string log;
  for (int i = 0; i < 250 && log.find("DONE") == std::string::npos; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    log = kt::readFile(dir / "log");
  }
  EXPECT_NE(log.find("\u2580"), std::string::npos) << "the picture was shown";
  EXPECT_NE(log.find("48;2;255;85;0m"), std::string::npos) << "the solid fill's colour";
  EXPECT_NE(log.find("48;2;255;255;255m"), std::string::npos) << "the white area";
  EXPECT_NE(after.find("DONE"), std::string::npos);
  EXPECT_EQ(after.find("\u2580"), std::string::npos);
  std::string plain = t.capture(true);
  EXPECT_EQ(plain.find("\x1b["), std::string::npos) << "no colours left set";
  EXPECT_TRUE(kt::exists(dir / "pic.pcx"));
}

TEST(RastelPreview, FailureWaitsForOneKeyWithoutEcho) {
  if (access("/usr/bin/tmux", X_OK) != 0) GTEST_SKIP() << "tmux is not installed";
  kt::TempDir dir;
  kt::CgmBytes m;
  kt::writeFile(dir / "pic.cgm", m.begin().points(401, {0, 0, 99, 99}).end().str());
  Tmux t;
  std::string command =
      "cd " + dir.path() + " && " + kt::bin("rastel") + " pic.cgm nowhere/; echo DONE $?; sleep 30";
  ASSERT_EQ(t.tmux({"new-session", "-d", "-s", "t", "-x", "80", "-y", "25", command}).exitCode, 0);
  std::string waiting = t.waitFor("writing PCX file", false, 10);
  ASSERT_NE(waiting.find("error -2 writing PCX file"), std::string::npos) << waiting;
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_EQ(t.capture(false).find("DONE"), std::string::npos) << "a key is awaited";
  t.tmux({"send-keys", "-t", "t", "q"});
  std::string after = t.waitFor("DONE", false, 10);
  EXPECT_NE(after.find("DONE 1"), std::string::npos) << after;
  EXPECT_EQ(after.find("q"), std::string::npos) << "the key is not echoed";
  EXPECT_EQ(after.find("\u2580"), std::string::npos);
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
