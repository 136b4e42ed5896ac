// The installer's screens, drawn on a screen model.
#include <gtest/gtest.h>

#include <string>

#include "fixture.h"

namespace {

using it::InstallTest;

// Drives the installer with scripted keys against a screen model of 80 columns by 25 rows, then
// checks the text, colours, window and cursor it leaves behind. Some tests call one drawing or
// copying step directly, others go through runInstaller and look at the final screen. Where a
// screen is gone before the run ends, the test replaces a console hook such as pause or readKey
// and reads the screen from inside it. Rows and columns count from 1 but substr offsets from 0, so
// substr(9, 61) is columns 10 to 70, the width of the work window.
std::string repeat(int n, char c) { return std::string(n, c); }
const char kBlock = '\xDB';

// The first rows of the screen without their trailing blanks, each with "\n".
std::string shownRows(const ts::Screen& s, int count) {
  std::string rows;
  for (int row = 1; row <= count; ++row) {
    std::string text = s.rowText(row);
    // On a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole row is
    // erased and only its "\n" remains.
    text.erase(text.find_last_not_of(' ') + 1);
    rows += text + "\n";
  }
  return rows;
}

TEST_F(InstallTest, FrameFillsTheScreenInBlueWithTheBannerInLightGrey) {
  install::Installer in = installer("");
  drawFrame(in);
  // The frame is 79 columns wide: a block, 77 inner columns and a block. Column 80 stays blank.
  std::string sides = kBlock + repeat(77, ' ') + kBlock + " ";
  EXPECT_EQ(screen.rowText(1), repeat(79, kBlock) + " ");
  EXPECT_EQ(screen.rowText(2), sides);
  // The inner parts must add up to 77: 23 blanks, 32 characters of banner and 22 blanks. The
  // banner therefore covers columns 25 to 56, which is why the colour check at column 30 falls on
  // its text.
  EXPECT_EQ(screen.rowText(3), kBlock + repeat(23, ' ') + "Kelvane Installation Version 1.0" +
                                   repeat(22, ' ') + kBlock + " ");
  std::string notice(install::kNotice);
  // The notice is right-aligned: it ends at inner column 59 whatever its length, as the blanks
  // before it shrink when it grows. A notice longer than 59 characters would make the count
  // negative.
  EXPECT_EQ(screen.rowText(4), kBlock + repeat(59 - static_cast<int>(notice.size()), ' ') + notice +
                                   repeat(18, ' ') + kBlock + " ");
  EXPECT_EQ(screen.rowText(5), sides);
  for (int row : {6, 20})
    EXPECT_EQ(screen.rowText(row), kBlock + repeat(77, '\xC4') + kBlock + " ");
  for (int row : {7, 19, 21, 24}) EXPECT_EQ(screen.rowText(row), sides);
  EXPECT_EQ(screen.rowText(25), repeat(79, kBlock) + " ");
  EXPECT_EQ(screen.cell(1, 3).fg, ts::kBlue);
  EXPECT_EQ(screen.cell(30, 3).fg, ts::kLightGrey);
  EXPECT_EQ(screen.cell(79, 3).fg, ts::kBlue);
  EXPECT_EQ(screen.cell(40, 6).fg, ts::kWhite);
  EXPECT_EQ(screen.cell(79, 6).fg, ts::kBlue);
}

TEST_F(InstallTest, BoxIsADoubleLineFrameAroundTheWorkWindow) {
  install::Installer in = installer("");
  drawBox(in);
  // The box covers columns 9 to 71, so its 61 inner columns are exactly columns 10 to 70 of the
  // work window.
  EXPECT_EQ(screen.rowText(10).substr(8, 63), "\xC9" + repeat(61, '\xCD') + "\xBB");
  const std::string side = "\xBA" + repeat(61, ' ') + "\xBA";
  for (int row = 11; row <= 15; ++row) EXPECT_EQ(screen.rowText(row).substr(8, 63), side);
  // Takes 64 characters instead of 63, so that the column right of the corner is also seen to be
  // blank.
  EXPECT_EQ(screen.rowText(16).substr(8, 64), "\xC8" + repeat(61, '\xCD') + "\xBC ");
}

struct StatusCase {
  int number;
  std::string target;
  std::string text;  // as written from the status window's top-left corner
};

// GoogleTest finds this by its name and parameter types and uses it to show the case in a failure
// message.
void PrintTo(const StatusCase& c, std::ostream* os) { *os << c.number << " " << c.target; }

class Status : public InstallTest, public testing::WithParamInterface<StatusCase> {};

TEST_P(Status, IsWrittenInTheStatusWindowThenTheWorkWindowIsCurrent) {
  install::Installer in = installer("");
  in.targetDir = GetParam().target;
  showStatus(in, GetParam().number);
  std::string shown;
  // Joins the three rows of the status window, columns 2 to 78, into one string, so that text
  // wrapping at the window's edge reads on without a break.
  for (int row = 22; row <= 24; ++row) shown += screen.rowText(row).substr(1, 77);
  std::string expected = GetParam().text;
  // Pads the text to the window's 231 cells, so the comparison also fails on stray characters
  // after it.
  expected.resize(3 * 77, ' ');
  EXPECT_EQ(shown, expected);
  // showStatus must leave the work window current with the cursor at its top-left corner, since
  // callers go on writing there.
  EXPECT_EQ(screen.windowLeft(), 10);
  EXPECT_EQ(screen.windowTop(), 12);
  EXPECT_EQ(screen.windowRight(), 70);
  EXPECT_EQ(screen.windowBottom(), 15);
  EXPECT_EQ(screen.whereX(), 1);
  EXPECT_EQ(screen.whereY(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    InstallTest, Status,
    testing::Values(
        StatusCase{1, "",
                   " Press ENTER to accept C:\\KELVANEX or change to desired drive and directory."},
        StatusCase{2, "C:\\KELVANEX",
                   repeat(8, ' ') + "Installation now transferring Kelvane files to C:\\KELVANEX"},
        StatusCase{
            2, repeat(25, 'X'),
            repeat(8, ' ') + "Installation now transferring Kelvane files to " + repeat(25, 'X')},
        StatusCase{5, "", repeat(15, ' ') + "Press ESC to exit or any other key to continue."},
        StatusCase{6, "", ""}, StatusCase{8, "", repeat(26, ' ') + "Press any key to exit"},
        StatusCase{9, "",
                   repeat(9, ' ') + "Press 'y' if you want to use Kelvane from any directory."},
        StatusCase{3, "", ""}));

// A fresh screen is blank already, so only a filled window can tell a status that writes blanks
// from one that writes nothing.
TEST_F(InstallTest, StatusOverwritesTheWholeStatusLineWithBlanks) {
  install::Installer in = installer("");
  screen.window(2, 22, 78, 24);
  // Stops one cell short of the window's 231, so that filling the last cell cannot scroll the
  // text.
  screen.write(repeat(3 * 77 - 1, '#'));
  showStatus(in, 6);  // 79 blanks: the first row and two columns of the next
  EXPECT_EQ(screen.rowText(22).substr(1, 77), repeat(77, ' '));
  EXPECT_EQ(screen.rowText(23).substr(1, 77), "  " + repeat(75, '#'));
  showStatus(in, 4);  // no text
  EXPECT_EQ(screen.rowText(23).substr(1, 77), "  " + repeat(75, '#'));
}

// No KVMAIN.EXE is put in the current directory, which is what leads to this screen. The run still
// returns 0 and creates nothing under the home directory.
TEST_F(InstallTest, WrongDiskScreenRingsAndTellsHowToStart) {
  install::Installer in = installer("");
  EXPECT_EQ(install::runInstaller(in), 0);
  EXPECT_EQ(screen.bells(), 1);
  EXPECT_EQ(shownRows(screen, 11), "\nKelvane Installation Version 1.0\n" +
                                       std::string(install::kNotice) +
                                       "\n\nTo begin installation change drive to Kelvane\n"
                                       "Program Disk and type:\n\n"
                                       "                    INSTALL\n\nthen press ENTER.\n\n");
  EXPECT_EQ(screen.whereY(), 12);
  EXPECT_FALSE(kt::exists(home / ".kelvane"));
}

TEST_F(InstallTest, MenuProgramIsFoundWithoutRegardToCase) {
  kt::writeFile("kvmain.exe", "");
  install::Installer in = installer("\x1b");
  EXPECT_EQ(install::runInstaller(in), 0);
  // The wrong disk screen rings once, so a silent run shows that the lower-case name was accepted.
  EXPECT_EQ(screen.bells(), 0);
}

TEST_F(InstallTest, WelcomeIsShownDuringThePauseThenTheInstructions) {
  kt::writeFile("KVMAIN.EXE", "");
  std::string atPause;
  install::Installer in = installer("\x1b");
  in.console.pause = [&](int ms) {
    // Keeps the first pause only, as a later one would find other text in this row.
    if (atPause.empty()) atPause = screen.rowText(13).substr(9, 61);
    EXPECT_EQ(ms, install::kPause);
  };
  in.console.readKey = [&] {
    EXPECT_EQ(screen.rowText(14).substr(9, 61),
              "  Instructions will appear at the bottom of your screen.     ");
    EXPECT_EQ(screen.rowText(12).substr(9, 56),
              "  This program will install Kelvane on your hard drive. ");
    // The cursor counts from the work window's corner at column 10, row 12, so 57, 4 is column 66,
    // row 15 of the screen.
    EXPECT_EQ(screen.whereX(), 57);
    EXPECT_EQ(screen.whereY(), 4);
    return ts::Key{27, false, false};
  };
  EXPECT_EQ(install::runInstaller(in), 0);
  EXPECT_EQ(atPause, repeat(22, ' ') + "Welcome to Kelvane" + repeat(21, ' '));
  // Esc at the instructions must leave a cleared screen.
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(screen.rowText(row), repeat(80, ' ')) << row;
}

TEST_F(InstallTest, FinalScreenAfterTheBatchFileChangedSaysWhatTakesEffect) {
  kt::writeFile("KVMAIN.EXE", "x");
  // The keys in order: x leaves the instructions, Enter accepts the default directory and y agrees
  // to the change of AUTOEXEC.BAT.
  install::Installer in = installer("x\ry");
  EXPECT_EQ(install::runInstaller(in), 0);
  std::string rule = repeat(76, '\xC4');
  EXPECT_EQ(
      shownRows(screen, 16),
      "Kelvane Installation successfully completed.\n"
      "\n"
      "\xDA" +
          rule +
          "\xBF\n"
          "\xB3  System configurations have been altered during Kelvane Installation.      \xB3\n"
          "\xB3  No reboot is needed: the export PATH= line printed when this screen       \xB3\n"
          "\xB3  ends takes effect in a new shell (add it to ~/.profile to keep it).       \xB3\n"
          "\xC0" +
          rule +
          "\xD9\n"
          "\n"
          "To begin Kelvane type:\n"
          "\n"
          "         KVMAIN\n"
          "\n"
          "then press ENTER.\n"
          "\n"
          "\n"
          "\n");
}

TEST_F(InstallTest, FinalScreenWithoutChangesNamesTheTargetDirectory) {
  kt::writeFile("KVMAIN.EXE", "x");
  install::Installer in = installer("x\rn");
  EXPECT_EQ(install::runInstaller(in), 0);
  EXPECT_EQ(shownRows(screen, 16),
            "Kelvane Installation successfully completed.\n"
            "\n"
            "To begin Kelvane change drive and directory to C:\\KELVANEX and type:\n"
            "\n"
            "         KVMAIN\n"
            "\n"
            "then press ENTER.\n"
            "\n"
            "\n"
            "\n"
            "\n"
            "\n"
            "\n"
            "\n"
            "\n"
            "\n");
}

TEST_F(InstallTest, FinalScreenAfterABatchFileWithoutPathLinesSaysNothingWasAltered) {
  kt::writeFile("KVMAIN.EXE", "x");
  // The only path line here starts with SET, which does not count as a PATH line to alter.
  // Answering y then changes nothing, and the final screen is the one shown after n.
  writeOnC("AUTOEXEC.BAT", kt::crlf({"@ECHO OFF", "SET PATH=C:\\DOS"}));
  install::Installer in = installer("x\ry");
  EXPECT_EQ(install::runInstaller(in), 0);
  EXPECT_FALSE(in.configChanged);
  EXPECT_EQ(screen.rowText(3).substr(0, 68),
            "To begin Kelvane change drive and directory to C:\\KELVANEX and type:");
}

TEST_F(InstallTest, CopyShowsItsProgressInTheWorkWindow) {
  kt::writeFile("KVMAIN.EXE", std::string(5000, 'k'));
  makeOnC("KELVANEX");
  install::Installer in = installer("");
  // copyFile writes its progress to the current window, so a direct call needs the work window set
  // up first.
  screen.window(10, 12, 70, 15);
  ASSERT_TRUE(install::copyFile(in, "KVMAIN.EXE", "C:\\KELVANEX\\KVMAIN.EXE"));
  EXPECT_EQ(screen.rowText(13).substr(9, 61),
            "   Copying KVMAIN.EXE to C:\\KELVANEX\\KVMAIN.EXE ..." + repeat(10, ' '));
  EXPECT_EQ(screen.rowText(14).substr(9, 61), repeat(17, ' ') + repeat(44, ' '));
  EXPECT_EQ(screen.rowText(15).substr(9, 61), repeat(23, ' ') + "100% complete" + repeat(25, ' '));
  // Nothing else has run, so this shows that copyFile writes the status line itself. The 66
  // characters are 8 blanks, 47 of text and 11 of directory.
  EXPECT_EQ(screen.rowText(22).substr(1, 77).substr(0, 66),
            repeat(8, ' ') + "Installation now transferring Kelvane files to C:\\KELVANEX");
}

// With a size of 0 there is no share of bytes to compute, yet the copy must report 100% and create
// the file.
TEST_F(InstallTest, EmptyFileCopiesAtOneHundredPercent) {
  kt::writeFile("EMPTY", "");
  makeOnC("KELVANEX");
  install::Installer in = installer("");
  ASSERT_TRUE(install::copyFile(in, "EMPTY", "C:\\KELVANEX\\EMPTY"));
  EXPECT_EQ(screen.rowText(15).substr(32, 13), "100% complete");
  EXPECT_TRUE(kt::exists(driveC("KELVANEX/EMPTY")));
}

TEST_F(InstallTest, ShortWriteShowsTheTransferErrorScreen) {
  kt::writeFile("KVMAIN.EXE", "data");
  install::Installer in = installer("");
  // On Linux /dev/full opens normally but fails writes with "no space left", which imitates a full
  // disk.
  EXPECT_FALSE(install::copyFile(in, "KVMAIN.EXE", "/dev/full"));
  EXPECT_EQ(screen.bells(), 1);
  EXPECT_EQ(shownRows(screen, 9),
            "\nError detected during file transfer!\nKelvane installation aborted ...\n\n"
            "... your target disk may be full.\n"
            "Make some space on target drive then rerun INSTALL.\n\n\n\n");
}

TEST_F(InstallTest, NamesThatDifferOnlyInCaseAreToldOnTheStatusLine) {
  kt::writeFile("KVMAIN.EXE", "x");
  kt::writeFile("A.TXT", "upper");
  // Needs a file system that tells case apart, or this would overwrite A.TXT.
  kt::writeFile("a.txt", "lower");
  install::Installer in = installer("x\rn");
  std::vector<std::string> problems;
  in.console.say = [&](install::Line kind, std::string_view text) {
    if (kind == install::Line::kProblem) problems.emplace_back(text);
  };
  std::string atTransferComplete;
  in.console.pause = [&](int) {
    // Later steps reuse the status line, so it is read at the pause that follows the transfer.
    if (screen.rowText(13).find("File transfer complete.") != std::string::npos)
      atTransferComplete = screen.rowText(22).substr(1, 77);
  };
  // The installation runs to its end, but the skipped file turns the exit code from 0 into 80.
  EXPECT_EQ(install::runInstaller(in), 80);
  EXPECT_EQ(atTransferComplete,
            " a.txt not copied: its name differs only in case" + repeat(29, ' '));
  EXPECT_EQ(problems,
            std::vector<std::string>{"a.txt not copied: its name differs only in case from A.TXT"});
  EXPECT_EQ(kt::readFile(driveC("KELVANEX/A.TXT")), "upper");
}

}  // namespace
