// The installer's main flow.
#include <string>

#include "install/installer.h"
#include "platform/dosdrive/dosdrive.h"

namespace install {
namespace {

// Takes the user through the installation as one fixed series of screens and file steps, all
// sharing a single Installer. The program disk is checked first; then a key, a target directory
// and a yes or no are read, and the files are copied before the batch file is touched. Errors
// leave in two ways: check throws a DosFailure up to main, while a failed copy has already shown
// its own screen and comes back as in.failure.
constexpr int kEsc = 27;

// The folder that holds a directory, as a DOS path: "C:\\KELVANEX" for
// "C:\\KELVANEX\\SUB"; empty when the directory lies at a drive's root.
std::string parentOf(std::string_view dir) {
  while (dir.size() > 1 && (dir.back() == '\\' || dir.back() == '/')) dir.remove_suffix(1);
  size_t last = dir.find_last_of("\\/");
  if (last == std::string_view::npos) return {};
  std::string_view parent = dir.substr(0, last);
  while (!parent.empty() && (parent.back() == '\\' || parent.back() == '/'))
    parent.remove_suffix(1);
  // For "C:\\KELVANEX" the last separator is at index 2, which leaves "C:": a bare drive counts as
  // no parent, as does the nothing left of "\\KELVANEX".
  if (parent.empty() || (parent.size() == 2 && parent[1] == ':')) return {};
  return std::string(parent);
}

// Makes the target directory exist (one level is created: a missing parent is
// named), leaving the current directory as it was.
void prepareTargetDir(Installer& in) {
  std::string remembered = dos::currentDirectory();
  // Changing into the directory is the test for its existence, which is why the old current
  // directory is remembered first and restored at the end.
  if (dos::changeDirectory(in.targetDir) != dos::kOk) {
    int error = dos::makeDirectory(in.targetDir);
    std::string parent = parentOf(in.targetDir);
    // The longer message is used only when reading the parent confirms that it is missing; any
    // other failure falls through to the plain check below, which also lets a successful creation
    // (error 0) pass.
    if (error == dos::kPathNotFound && !parent.empty() &&
        dos::Folder().read(parent) == dos::kPathNotFound)
      check(error, "cannot make directory",
            in.targetDir + ": its parent " + parent +
                " does not exist (only the last folder is made)");
    check(error, "cannot make directory", in.targetDir);
  }
  check(dos::changeDirectory(remembered), "cannot change to directory", remembered);
}

// Asks whether the batch file may be changed; the end of the input answers no.
bool askModifyAutoexec(Installer& in) {
  for (;;) {
    ts::Key key = in.console.readKey();
    int answer = key.end ? 'n' : key.code;
    // An extended key's code is not a character, so it must be dropped before the letters are
    // compared.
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
  dos::FileSearch search;
  // Only "no more files" counts as absent. Any other search error takes the branch that opens the
  // existing file, so it is reported there instead of a new file being created over it.
  bool exists = search.first(kAutoexec) != dos::kNoMoreFiles;
  newLines(in, 6);
  s.gotoXY(4, 2);
  if (exists) {
    s.write("Modifying AUTOEXEC.BAT file ...");
    // The backup must be complete before addToPath runs, as that reads the backup while writing
    // the batch file anew.
    backupAutoexec(in);
    // Altered only when a PATH line in fact took the target directory.
    in.configChanged = addToPath(in) > 0;
  } else {
    s.write("Creating AUTOEXEC.BAT file ...");
    createAutoexec(in);
    in.configChanged = true;
  }
  in.console.pause(kPause);
}

}  // namespace

void check(int error, std::string_view what, std::string_view name) {
  if (error != dos::kOk) throw DosFailure{error, std::string(what) + " " + std::string(name)};
}

bool checkProgramDisk(Installer& in) {
  dos::FileSearch search;
  // A search error other than "no more files" also passes here; the search in copyAllFiles checks
  // its errors.
  if (search.first(in.programDisk + "/" + std::string(kMenuProgram)) != dos::kNoMoreFiles)
    return true;
  in.console.say(Line::kOutcome, std::string(kMenuProgram) + " is not in " + in.programDisk +
                                     ": to begin installation change drive to Kelvane Program "
                                     "Disk and type INSTALL.");
  ts::Screen& s = in.console.screen;
  s.window(1, 1, 80, 25);
  s.clear();
  writeLines(in, {"\a", kTitle, kNotice});
  newLines(in, 1);
  writeLines(in, {"To begin installation change drive to Kelvane", "Program Disk and type:"});
  newLines(in, 1);
  writeLines(in, {std::string(20, ' ') + "INSTALL"});
  newLines(in, 1);
  writeLines(in, {"then press ENTER."});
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

  // One row taller than the work window (rows 11 to 15, not 12 to 15); it stays current until the
  // next showStatus.
  s.window(10, 11, 70, 15);
  s.textColor(ts::kLightGrey);
  s.clear();
  s.gotoXY(3, 3);
  s.writeField("Welcome to Kelvane", 38);
  in.console.pause(kPause);
  s.gotoXY(1, 4);
  newLines(in, 1);
  writeLines(in, {"  This program will install Kelvane on your hard drive. ", "",
                  "  Instructions will appear at the bottom of your screen."});
  s.gotoXY(57, 4);
  ts::Key first = in.console.readKey();
  // The end of the input counts as Esc, so a run with no keys copies nothing.
  if (first.end || (!first.extended && first.code == kEsc)) {
    s.window(1, 1, 80, 25);
    s.textColor(ts::kLightGrey);
    s.clear();
    in.console.say(Line::kOutcome, "installation ended with Esc; nothing copied.");
    return 0;
  }

  showStatus(in, 1);
  newLines(in, 4);
  writeLines(in, {"  Installation needs to know the drive and directory where ",
                  "  you would like Kelvane to be installed.", ""});
  s.write("  Enter target directory: ");
  in.targetDir = std::string(kDefaultTarget);
  editTargetDir(in);

  s.textBackground(ts::kBlack);
  s.textColor(ts::kLightGrey);
  newLines(in, 6);
  s.gotoXY(4, 2);
  // The directory must exist before its host folder is looked up and before copyAllFiles reads it.
  prepareTargetDir(in);
  in.installedTo = dos::hostPath(in.targetDir);
  if (!copyAllFiles(in)) return in.failure;

  newLines(in, 6);
  showStatus(in, 6);
  // Comes after status 6, whose blanks would otherwise wipe the message.
  showNotCopied(in);
  s.gotoXY(18, 2);
  s.write("File transfer complete.");
  in.console.pause(kPause);

  showStatus(in, 9);
  newLines(in, 4);
  writeLines(in, {"  In order for you to use Kelvane from any directory   ",
                  "  your AUTOEXEC.BAT file needs to be modified.", ""});
  s.write("  Modify AUTOEXEC.BAT? (y/n) ");
  if (askModifyAutoexec(in))
    changeAutoexec(in);
  else
    newLines(in, 4);

  check(dos::changeDirectory(in.targetDir), "cannot change to directory", in.targetDir);
  showFinalScreen(in);
  sayClosingLines(in);
  // Still nonzero after a completed run when names collided: copyAllFiles records 80 and goes on.
  return in.failure;
}

}  // namespace install
