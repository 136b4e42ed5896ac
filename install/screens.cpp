// The installer's screens: frame, box, status line, error and final screens.
#include <string>

#include "install/installer.h"

namespace install {
namespace {

// Draws the installer's screens on the shared ts::Screen, by moving between fixed windows and
// writing text padded to set widths. Padding matters because the status window is not cleared
// between texts: blanks cover what stood there before. Status functions switch to the status
// window and leave the work window current, so callers can go on writing in the box. The error and
// final screens take over the whole screen and also say an outcome line for runs where no screen
// is drawn.
constexpr char kBlock = '\xDB';
constexpr char kSingleLine = '\xC4';

// A count of zero or less gives an empty string. Callers rely on this when a text is longer than
// its field and the computed padding turns negative.
std::string repeat(int count, char c) { return std::string(count > 0 ? count : 0, c); }

// Status window and work window (screen columns, rows).
struct Area {
  // Both corners are inclusive and count from 1, so the work window is 61 columns by 4 rows.
  int left, top, right, bottom;
};
constexpr Area kWholeScreen{1, 1, 80, 25};
constexpr Area kStatusWindow{2, 22, 78, 24};
constexpr Area kBoxWindow{9, 10, 72, 16};
constexpr Area kWorkWindow{10, 12, 70, 15};

void setWindow(ts::Screen& s, const Area& a) { s.window(a.left, a.top, a.right, a.bottom); }

// The fixed status texts by number: blanks, the words, then trailing blanks or,
// when `padTo` is set, blanks up to that length. Status 2 is built from the
// target directory.
struct StatusText {
  int number;
  int leading;
  std::string_view words;
  int trailing;
  int padTo;
};
// Numbers are looked up, not used as indexes, so gaps are allowed. Number 6 is blanks alone and
// serves to wipe the line.
constexpr StatusText kStatusTexts[] = {
    {1, 1, "Press ENTER to accept C:\\KELVANEX or change to desired drive and directory.", 4, 0},
    {5, 15, "Press ESC to exit or any other key to continue.", 17, 0},
    {6, 79, "", 0, 0},
    {8, 26, "Press any key to exit", 32, 0},
    {9, 9, "Press 'y' if you want to use Kelvane from any directory.", 0, 79},
};

std::string statusText(const StatusText& status) {
  std::string text = repeat(status.leading, ' ') + std::string(status.words);
  // Status 9 has 9 blanks and 56 characters of words, 65 in all, so padTo 79 adds 14. Status 8 has
  // padTo 0 and takes its own 32.
  int trailing = status.padTo ? status.padTo - static_cast<int>(text.size()) : status.trailing;
  return text + repeat(trailing, ' ');
}

}  // namespace

void newLines(Installer& in, int count) { in.console.screen.newLines(count); }

void writeLines(Installer& in, std::initializer_list<std::string_view> lines) {
  for (std::string_view line : lines) {
    in.console.screen.write(line);
    in.console.screen.newLines(1);
  }
}

void showStatus(Installer& in, int number) {
  ts::Screen& s = in.console.screen;
  // No gotoXY follows, so the text starts where window() leaves the cursor.
  setWindow(s, kStatusWindow);
  if (number == 2) {
    // "C:\\KELVANEX" has 11 characters and gets 10 blanks; a directory of 21 or more gets none.
    s.write(repeat(8, ' ') + "Installation now transferring Kelvane files to " + in.targetDir +
            repeat(21 - static_cast<int>(in.targetDir.size()), ' '));
  }
  for (const StatusText& status : kStatusTexts)
    if (status.number == number) s.write(statusText(status));
  // Reached for an unknown number too, which writes nothing but still makes the work window
  // current.
  setWindow(s, kWorkWindow);
}

void drawFrame(Installer& in) {
  ts::Screen& s = in.console.screen;
  const std::string block(1, kBlock);
  auto sides = [&] {
    s.write(block);
    s.writeField(block, 78);
    s.newLines(1);
  };
  // The two field widths add up to 78, so with the first block each banner row is 79 columns wide
  // whatever `width` is. Blue is set again before the closing block, as the next row starts in the
  // current colour.
  auto banner = [&](std::string_view text, int width) {
    s.write(block);
    s.textColor(ts::kLightGrey);
    s.writeField(text, width);
    s.textColor(ts::kBlue);
    s.writeField(block, 78 - width);
    s.newLines(1);
  };
  auto rule = [&] {
    s.write(block);
    s.textColor(ts::kWhite);
    s.write(repeat(77, kSingleLine));
    s.textColor(ts::kBlue);
    s.write(block);
    s.newLines(1);
  };
  setWindow(s, kWholeScreen);
  s.textColor(ts::kBlue);
  s.write(repeat(79, kBlock));
  s.newLines(1);
  sides();
  banner(kTitle, 55);
  banner(kNotice, 59);
  sides();
  rule();
  // The loop counters are the screen rows being drawn: rows 1 to 6 are done above, and drawBox
  // later covers part of these.
  for (int row = 7; row <= 19; ++row) sides();
  rule();
  for (int row = 21; row <= 24; ++row) sides();
  // Row 25 is the last of the window, so no line end follows.
  s.write(repeat(79, kBlock));
}

void drawBox(Installer& in) {
  ts::Screen& s = in.console.screen;
  // The box is 63 columns by 7 rows, from column 9 to 71 and row 10 to 16. Its inside, columns 10
  // to 70, is exactly as wide as the work window; changing one means changing the other. The
  // colour is the caller's.
  setWindow(s, kBoxWindow);
  s.write("\xC9" + repeat(61, '\xCD') + "\xBB");
  s.newLines(1);
  for (int row = 0; row < 5; ++row) {
    s.write("\xBA" + repeat(61, ' ') + "\xBA");
    s.newLines(1);
  }
  s.write("\xC8" + repeat(61, '\xCD') + "\xBC");
}

void showTransferError(Installer& in) {
  ts::Screen& s = in.console.screen;
  setWindow(s, kWholeScreen);
  s.clear();
  writeLines(in, {"\a", "Error detected during file transfer!", "Kelvane installation aborted ...",
                  "", "... your target disk may be full.",
                  "Make some space on target drive then rerun INSTALL.", ""});
  std::string line =
      "Error detected during file transfer! Kelvane installation aborted; "
      "the target disk may be full.";
  // in.failure and in.failureWhat must be set before the call. A full disk gives, for example,
  // "(DOS error 29: disk full writing C:\\KELVANEX\\KVMAIN.EXE)".
  if (in.failure) line += " (DOS error " + std::to_string(in.failure) + ": " + in.failureWhat + ")";
  in.console.say(Line::kOutcome, line);
}

void showNotCopied(Installer& in) {
  if (in.notCopied.empty()) return;
  ts::Screen& s = in.console.screen;
  std::string text = in.notCopied.size() == 1
                         ? in.notCopied.front() + " not copied: its name differs only in case"
                         : std::to_string(in.notCopied.size()) +
                               " files not copied: their names differ only in case";
  setWindow(s, kStatusWindow);
  // The leading blank and the padding to 78 make 79 columns, the same as the blank status 6 it is
  // written over.
  s.write(" " + text + repeat(78 - static_cast<int>(text.size()), ' '));
  setWindow(s, kWorkWindow);
}

void showFinalScreen(Installer& in) {
  ts::Screen& s = in.console.screen;
  showStatus(in, 8);
  newLines(in, 4);
  s.write("      Kelvane Installation successfully completed.");
  newLines(in, 2);
  s.gotoXY(55, 2);
  in.console.readKey();  // any key, and the end of the input, go on

  setWindow(s, kWholeScreen);
  s.textColor(ts::kLightGrey);
  s.clear();
  s.write("Kelvane Installation successfully completed.");
  newLines(in, 2);
  // False also when the user agreed but no PATH line was extended; the directory must then be
  // named, as the batch file does not lead to it.
  if (in.configChanged) {
    auto boxRow = [&](std::string_view text) {
      std::string row = "\xB3  " + std::string(text);
      // The row is filled to 77 columns and the right bar is the 78th, matching the 1 + 76 + 1 of
      // the top and bottom edges. A text of more than 74 characters would push the bar out.
      row += repeat(77 - static_cast<int>(row.size()), ' ') + "\xB3";
      return row;
    };
    // The list holds views of temporary strings that live only until this call ends, so writeLines
    // must not keep them.
    writeLines(in, {"\xDA" + repeat(76, kSingleLine) + "\xBF",
                    boxRow("System configurations have been altered during Kelvane Installation."),
                    boxRow("No reboot is needed: the export PATH= line printed when this screen"),
                    boxRow("ends takes effect in a new shell (add it to ~/.profile to keep it)."),
                    "\xC0" + repeat(76, kSingleLine) + "\xD9"});
    newLines(in, 1);
    s.write("To begin Kelvane type:");
  } else {
    s.write("To begin Kelvane change drive and directory to " + in.targetDir + " and type:");
  }
  newLines(in, 2);
  s.write(repeat(9, ' ') + "KVMAIN");
  newLines(in, 2);
  s.write("then press ENTER.");
  newLines(in, 2);
  // "Below" holds because runInstaller calls sayClosingLines right after this function.
  in.console.say(Line::kOutcome, in.configChanged
                                     ? "Kelvane Installation successfully completed; "
                                       "c:\\autoexec.bat altered; the export PATH= line "
                                       "below takes effect in a new shell."
                                     : "Kelvane Installation successfully completed; "
                                       "c:\\autoexec.bat not altered.");
}

}  // namespace install
