// The installer in a real 80 x 25 terminal.
#include "e2e/terminal.h"

#include <gtest/gtest.h>

#include <string>

#include "support/files.h"
#include "support/run.h"

namespace {

// Runs the built installer in a terminal session and plays one whole installation, from the
// welcome to the lines printed after the final screen. Keys are sent only once the prompt they
// answer has appeared, so the order of waits and keys must be kept. At the end it checks the files
// on the emulated drive C as well as the screen.
TEST(InstallTerminal, DrawsTheFrameTakesKeysAndEndsWithTheFinalScreen) {
  kt::TempDir home, disk;
  kt::writeFile(disk / "KVMAIN.EXE", "menu");
  e2e::Terminal tmux(home.path());
  // Starts in the disk directory, because the installer looks for KVMAIN.EXE there, and sets HOME
  // so that drive C lands in a temporary directory. The sleep keeps the session open for the last
  // capture.
  ASSERT_TRUE(tmux.start("cd " + disk.path() + " && HOME=" + home.path() + " " +
                         kt::bin("kelvane-install") + " 2>" + (home / "err.txt") +
                         "; echo exit=$?; sleep 600"));
  ASSERT_TRUE(tmux.waitFor("Welcome to Kelvane"));
  std::vector<std::string> rows = kt::lines(tmux.capture());
  ASSERT_GE(rows.size(), 25u);
  std::string blocks;
  for (int i = 0; i < 79; ++i) blocks += "█";
  EXPECT_EQ(rows[0], blocks);
  EXPECT_NE(rows[2].find("Kelvane Installation Version 1.0"), std::string::npos);
  // Counts bytes: the block and the corner take 3 each in UTF-8, with 7 blanks between, so the
  // corner is in column 9.
  EXPECT_EQ(rows[9].substr(0, 3 + 7 + 3), "█       ╔");
  EXPECT_NE(rows[21].find("Press ESC to exit or any other key to continue."), std::string::npos);
  ASSERT_TRUE(tmux.waitFor("Instructions will appear"));
  tmux.sendKeys("x");
  ASSERT_TRUE(tmux.waitFor("Enter target directory: C:\\KELVANEX"));
  tmux.sendKeys(std::string(8, '\x7f') + "kv");
  ASSERT_TRUE(tmux.waitFor("Enter target directory: C:\\KV "));
  tmux.sendKeys("\r");
  ASSERT_TRUE(tmux.waitFor("Modify AUTOEXEC.BAT? (y/n)"));
  tmux.sendKeys("y");
  ASSERT_TRUE(tmux.waitFor("Press any key to exit"));
  tmux.sendKeys(" ");
  ASSERT_TRUE(tmux.waitFor("exit=0"));
  std::string final = tmux.capture();
  EXPECT_EQ(final.substr(0, final.find('\n')), "Kelvane Installation successfully completed.");
  EXPECT_NE(final.find("│  No reboot is needed: the export PATH= line printed when this screen"),
            std::string::npos);
  EXPECT_EQ(final.find("Ctrl-Alt-Del"), std::string::npos);
  EXPECT_EQ(kt::readFile(home / ".kelvane/drive_c/autoexec.bat"), "PATH=C:\\KV\r\n");
  EXPECT_EQ(kt::readFile(home / ".kelvane/drive_c/KV/KVMAIN.EXE"), "menu");
  // After the screen, on standard output: where the suite went and the PATH line to add.
  std::string closing = "Kelvane is installed in " + home.path() +
                        "/.kelvane/drive_c/KV.\n"
                        "To start it from any directory, add this line to ~/.profile:\n"
                        "export PATH=\"" +
                        home.path() +
                        "/.kelvane/drive_c/KV:$PATH\"\n"
                        "exit=0\n";
  EXPECT_NE(final.find(closing), std::string::npos) << final;
  // If the closing text were missing, find would give npos and this would still pass, so the check
  // before it is needed.
  EXPECT_GT(final.find(closing), final.find("then press ENTER."));  // below the final screen
  EXPECT_EQ(kt::readFile(home / "err.txt"), "");                    // nothing said over the screen
}

}  // namespace
