// The installer in a real 80 x 25 terminal.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "support/files.h"
#include "support/run.h"

namespace {

class Tmux {
 public:
  explicit Tmux(const std::string& command) {
    std::string start = "tmux new-session -d -x 80 -y 25 -s " + name_ + " '" + command + "'";
    EXPECT_EQ(std::system(start.c_str()), 0);
  }
  ~Tmux() { std::system(("tmux kill-session -t " + name_ + " 2>/dev/null").c_str()); }
  std::string capture() const {
    std::string path = "/tmp/" + name_ + ".txt";
    std::system(("tmux capture-pane -p -t " + name_ + " > " + path).c_str());
    std::string text = kt::readFile(path);
    std::remove(path.c_str());
    return text;
  }
  void keys(const std::string& keys) const {
    std::system(("tmux send-keys -t " + name_ + " " + keys).c_str());
  }
  // Waits up to `seconds` for the text to appear on the terminal.
  bool waitFor(const std::string& text, int seconds = 5) const {
    for (int i = 0; i < seconds * 50; ++i) {
      if (capture().find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  }

 private:
  std::string name_ = "kvinstall" + std::to_string(getpid());
};

TEST(InstallTerminal, DrawsTheFrameTakesKeysAndEndsWithTheFinalScreen) {
  kt::TempDir home, disk;
  kt::writeFile(disk / "KVMAIN.EXE", "menu");
  Tmux tmux("cd " + disk.path() + " && HOME=" + home.path() + " " + kt::bin("install") +
            "; echo exit=$?; sleep 30");
  ASSERT_TRUE(tmux.waitFor("Welcome to Kelvane"));
  std::vector<std::string> rows = kt::lines(tmux.capture());
  ASSERT_GE(rows.size(), 25u);
  std::string blocks;
  for (int i = 0; i < 79; ++i) blocks += "█";
  EXPECT_EQ(rows[0], blocks);
  EXPECT_NE(rows[2].find("Kelvane Installation Version 1.0"), std::string::npos);
  EXPECT_EQ(rows[9].substr(0, 3 + 7 + 3), "█       ╔");
  EXPECT_NE(rows[21].find("Press ESC to exit or any other key to continue."), std::string::npos);
  ASSERT_TRUE(tmux.waitFor("Instructions will appear"));
  tmux.keys("x");
  ASSERT_TRUE(tmux.waitFor("Enter target directory: C:\\KELVANEX"));
  tmux.keys("BSpace BSpace BSpace BSpace BSpace BSpace BSpace BSpace 'kv'");
  ASSERT_TRUE(tmux.waitFor("Enter target directory: C:\\KV "));
  tmux.keys("Enter");
  ASSERT_TRUE(tmux.waitFor("Modify AUTOEXEC.BAT? (y/n)"));
  tmux.keys("y");
  ASSERT_TRUE(tmux.waitFor("Press any key to exit", 8));
  tmux.keys("Space");
  ASSERT_TRUE(tmux.waitFor("exit=0"));
  std::string final = tmux.capture();
  EXPECT_EQ(final.substr(0, final.find('\n')), "Kelvane Installation successfully completed.");
  EXPECT_NE(final.find("│  Reboot your computer by pressing Ctrl-Alt-Del"), std::string::npos);
  EXPECT_EQ(kt::readFile(home / ".kelvane/drive_c/autoexec.bat"), "PATH=C:\\KV\r\n");
  EXPECT_EQ(kt::readFile(home / ".kelvane/drive_c/KV/KVMAIN.EXE"), "menu");
}

}  // namespace
