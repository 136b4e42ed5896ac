// The installer in a real terminal (tmux): Ctrl-C leaves the shell below the
// frame, and with its output elsewhere every question is asked on standard error.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "terminal.h"

namespace {

/// A program disk and a home of its own, and a terminal.
struct Disk {
  kt::TempDir home, disk;
  e2e::Terminal term{home.path()};
  Disk() { kt::writeFile(disk / "KVMAIN.EXE", "menu"); }
  /// The shell command that runs the installer from the disk, then reports its exit code.
  std::string command(const std::string& redirect = "") const {
    return "trap : INT; cd " + disk.path() + " && HOME=" + home.path() + " " +
           kt::bin("kelvane-install") + redirect + "; echo exit=$?; sleep 60";
  }
};

class InstallScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!kt::exists("/usr/bin/tmux")) GTEST_SKIP() << "tmux is not installed";
  }
};

TEST_F(InstallScreen, CtrlCLeavesTheShellBelowTheFrame) {
  Disk d;
  ASSERT_TRUE(d.term.start(d.command()));
  ASSERT_TRUE(d.term.waitFor("Instructions will appear")) << d.term.capture();
  d.term.pressKey("C-c");
  ASSERT_TRUE(d.term.waitFor("exit=130")) << d.term.capture();
  const std::vector<std::string> rows = d.term.rows();
  ASSERT_EQ(rows.size(), 25u);
  std::string blocks;
  for (int i = 0; i < 79; ++i) blocks += "█";
  // The frame reaches the last row: it scrolls up to make room for the shell.
  EXPECT_EQ(rows[22], blocks);
  EXPECT_EQ(rows[23], "exit=130");
}

TEST_F(InstallScreen, WithOutputElsewhereAsksOnStandardError) {
  Disk d;
  ASSERT_TRUE(d.term.start(d.command(" > screen.txt")));
  ASSERT_TRUE(d.term.waitFor("Press ESC to exit or any other key to continue."))
      << d.term.capture();
  EXPECT_NE(d.term.capture().find("Instructions will appear at the bottom of your screen."),
            std::string::npos);
  d.term.sendKeys("x");
  ASSERT_TRUE(d.term.waitFor("Enter target directory: C:\\KELVANEX")) << d.term.capture();
  d.term.pressKey("Enter");
  ASSERT_TRUE(d.term.waitFor("Modify AUTOEXEC.BAT? (y/n)")) << d.term.capture();
  d.term.pressKey("M-n");  // Alt+N is not an answer
  d.term.sendKeys("y");
  ASSERT_TRUE(d.term.waitFor("Press any key to exit")) << d.term.capture();
  d.term.pressKey("Space");
  ASSERT_TRUE(d.term.waitFor("exit=0")) << d.term.capture();
  EXPECT_EQ(kt::readFile(d.disk / "screen.txt"), "");
  EXPECT_EQ(kt::readFile(d.home / ".kelvane/drive_c/autoexec.bat"), "PATH=C:\\KELVANEX\r\n");
}

}  // namespace
