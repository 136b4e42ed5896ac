// The installer's main flow.
#include <string>

#include "install/installer.h"
#include "platform/dosdrive/dosdrive.h"

namespace install {
namespace {

constexpr int kEsc = 27;

// Writes the lines, each followed by a line end, in the current window.
void writeLines(ts::Screen& s, std::initializer_list<std::string_view> lines) {
  for (std::string_view line : lines) {
    s.write(line);
    s.newLines(1);
  }
}

// Makes the target directory exist (one level is created), leaving the current
// directory as it was.
void prepareTargetDir(Installer& in) {
  std::string remembered = dos::currentDirectory();
  if (dos::changeDirectory(in.targetDir) != dos::kOk)
    check(dos::makeDirectory(in.targetDir), "cannot make directory", in.targetDir);
  check(dos::changeDirectory(remembered), "cannot change to directory", remembered);
}

// Asks whether the batch file may be changed; the end of the input answers no.
bool askModifyAutoexec(Installer& in) {
  for (;;) {
    ts::Key key = in.console.readKey();
    int answer = key.end ? 'n' : key.code;
    if (key.extended) continue;
    if (answer == 'y' || answer == 'Y' || answer == 'n' || answer == 'N') {
      in.console.screen.write(std::string(1, static_cast<char>(answer)));
      in.console.pause(kEchoPause);
      return answer == 'y' || answer == 'Y';
    }
  }
}

void changeAutoexec(Installer& in) {
  ts::Screen& s = in.console.screen;
  in.configChanged = true;
  dos::FileSearch search;
  bool exists = search.first(kAutoexec) != dos::kNoMoreFiles;
  newLines(in, 6);
  s.gotoXY(4, 2);
  if (exists) {
    s.write("Modifying AUTOEXEC.BAT file ...");
    backupAutoexec(in);
    addToPath(in);
  } else {
    s.write("Creating AUTOEXEC.BAT file ...");
    createAutoexec(in);
  }
  in.console.pause(kPause);
}

}  // namespace

void check(int error, std::string_view what, std::string_view name) {
  if (error != dos::kOk) throw DosFailure{error, std::string(what) + " " + std::string(name)};
}

bool checkProgramDisk(Installer& in) {
  dos::FileSearch search;
  if (search.first(kMenuProgram) != dos::kNoMoreFiles) return true;
  ts::Screen& s = in.console.screen;
  s.window(1, 1, 80, 25);
  s.clear();
  writeLines(s, {"\a", kTitle, kNotice});
  newLines(in, 1);
  writeLines(s, {"To begin installation change drive to Kelvane", "Program Disk and type:"});
  newLines(in, 1);
  writeLines(s, {std::string(20, ' ') + "INSTALL"});
  newLines(in, 1);
  writeLines(s, {"then press ENTER."});
  newLines(in, 1);
  return false;
}

int runInstaller(Installer& in) {
  ts::Screen& s = in.console.screen;
  s.clear();
  if (!checkProgramDisk(in)) return 0;
  drawFrame(in);
  s.textColor(ts::kLightGrey);
  showStatus(in, 5);
  s.textColor(ts::kLightBlue);
  drawBox(in);

  s.window(10, 11, 70, 15);
  s.textColor(ts::kLightGrey);
  s.clear();
  s.gotoXY(3, 3);
  s.writeField("Welcome to Kelvane", 38);
  in.console.pause(kPause);
  s.gotoXY(1, 4);
  newLines(in, 1);
  writeLines(s, {"  This program will install Kelvane on your hard drive. ", "",
                 "  Instructions will appear at the bottom of your screen."});
  s.gotoXY(57, 4);
  ts::Key first = in.console.readKey();
  if (first.end || (!first.extended && first.code == kEsc)) {
    s.window(1, 1, 80, 25);
    s.textColor(ts::kLightGrey);
    s.clear();
    return 0;
  }

  showStatus(in, 1);
  newLines(in, 4);
  writeLines(s, {"  Installation needs to know the drive and directory where ",
                 "  you would like Kelvane to be installed.", ""});
  s.write("  Enter target directory: ");
  in.targetDir = std::string(kDefaultTarget);
  editTargetDir(in);

  s.textBackground(ts::kBlack);
  s.textColor(ts::kLightGrey);
  newLines(in, 6);
  s.gotoXY(4, 2);
  prepareTargetDir(in);
  if (!copyAllFiles(in)) return 0;

  newLines(in, 6);
  showStatus(in, 6);
  s.gotoXY(18, 2);
  s.write("File transfer complete.");
  in.console.pause(kPause);

  showStatus(in, 9);
  newLines(in, 4);
  writeLines(s, {"  In order for you to use Kelvane from any directory   ",
                 "  your AUTOEXEC.BAT file needs to be modified.", ""});
  s.write("  Modify AUTOEXEC.BAT? (y/n) ");
  if (askModifyAutoexec(in))
    changeAutoexec(in);
  else
    newLines(in, 4);

  check(dos::changeDirectory(in.targetDir), "cannot change to directory", in.targetDir);
  showFinalScreen(in);
  return 0;
}

}  // namespace install
