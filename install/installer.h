// The installer: copies the program disk to a target directory and adds that
// directory to the PATH lines of the boot-time batch file.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dosdrive/dosdrive.h"
#include "platform/textscreen/textscreen.h"

namespace install {

/// The installer's name, as it names itself in its messages.
inline constexpr std::string_view kProgram = "kelvane-install";
/// The target directory offered first.
inline constexpr std::string_view kDefaultTarget = "C:\\KELVANEX";
/// The longest target directory that can be typed.
inline constexpr size_t kTargetLength = 32;
/// The boot-time batch file and its backup.
inline constexpr std::string_view kAutoexec = "c:\\autoexec.bat";
inline constexpr std::string_view kAutoexecBackup = "c:\\autoexec.bak";
/// The menu program whose presence marks the program disk.
inline constexpr std::string_view kMenuProgram = "KVMAIN.EXE";
/// The banner's two lines, also shown on the wrong-disk screen.
inline constexpr std::string_view kTitle = "Kelvane Installation Version 1.0";
inline constexpr std::string_view kNotice = "Copyright (c) Kelvane. All rights reserved.";
/// The pauses, in milliseconds.
inline constexpr int kPause = 2000;
inline constexpr int kEchoPause = 100;

/// The kinds of line the installer says beside its screen.
enum class Line {
  kOutcome,  ///< what the screen shows: said only when no screen is drawn
  kProblem,  ///< what went wrong: said on standard error, after the screen when one is drawn
  kClosing,  ///< where the suite went: after the screen on standard output, else on standard error
};

/// Says a line beside the screen: at once on standard error when no screen is
/// drawn; otherwise kept for `sayKeptLines`. Outcome and problem lines begin
/// with "kelvane-install: ".
void sayBesideScreen(Line kind, std::string_view text);

/// Says the lines kept while the screen was drawn. Registered with atexit before
/// the screen attaches, so that it runs after the terminal is restored.
void sayKeptLines();

/// Where the installer draws, reads keys, pauses and says lines beside the
/// screen: the terminal in the program, a model and scripted keys in tests.
struct Console {
  ts::Screen& screen;
  std::function<ts::Key()> readKey = ts::readKey;
  std::function<void(int)> pause = ts::delay;
  std::function<void(Line, std::string_view)> say = sayBesideScreen;
};

/// A file error the installer does not handle: the DOS error number and what failed.
struct DosFailure {
  int error;
  std::string what;
};

/// Stops the installer with a DosFailure unless `error` is 0.
void check(int error, std::string_view what, std::string_view name);

/// The installer's state for one run.
struct Installer {
  Console console;
  std::string targetDir{kDefaultTarget};
  /// Set when a PATH line of the batch file was extended or the batch file made.
  bool configChanged = false;
  /// The program disk: the host folder the installer runs from, read as it is.
  std::string programDisk = dos::workingFolder();
  /// The host folder of the target directory, once it exists.
  std::string installedTo{};
  /// The DOS error of a failed transfer (29 for a full disk) or of names that
  /// differ only in case (80), and what failed; the exit code.
  int failure = 0;
  std::string failureWhat{};
  /// Files of the program disk not copied, as they collide with another's name.
  std::vector<std::string> notCopied{};
};

/// The whole run; returns the exit code (0 in every case it handles, else the
/// DOS error of a failed transfer or of colliding names) and throws DosFailure
/// on any other file error.
int runInstaller(Installer& in);

/// Shows the wrong-disk screen and returns false when the menu program is not
/// in the current directory.
bool checkProgramDisk(Installer& in);

/// Writes status text `number` in the status window and makes the work window current.
void showStatus(Installer& in, int number);

/// Writes `count` line ends.
void newLines(Installer& in, int count);

/// Writes the lines, each followed by a line end, in the current window.
void writeLines(Installer& in, std::initializer_list<std::string_view> lines);

/// The frame on the whole screen, and the double-line box around the work window.
void drawFrame(Installer& in);
void drawBox(Installer& in);

/// Lets the user edit the target directory in place, until Enter.
void editTargetDir(Installer& in);

/// Copies every ordinary file of the program disk into the target directory;
/// false after the transfer-error screen. A file whose name differs only in
/// case from one copied before is not copied but reported. Each folder is read
/// once, however many files it holds.
bool copyAllFiles(Installer& in);

/// Copies one file of the program disk, by name, in blocks with progress,
/// keeping its time and permission bits; false after the transfer-error screen,
/// the partial copy removed. A destination that is the source itself is skipped.
/// An earlier copy is replaced only once the new one is whole (a temporary file
/// renamed over it); a symbolic link there is written through and stays.
bool copyFile(Installer& in, const std::string& source, const std::string& destination);
/// The same, with the destination's host path already looked up (`where`).
bool copyFile(Installer& in, const std::string& source, const std::string& destination,
              dos::Resolved where);

/// Shows the transfer-error screen.
void showTransferError(Installer& in);

/// Writes on the status line which files were not copied for their names.
void showNotCopied(Installer& in);

/// Copies the batch file to its backup byte for byte; refused (DOS error 5)
/// when the backup's name is a link to the batch file.
void backupAutoexec(Installer& in);

/// Writes the batch file anew from the backup, extending every PATH line;
/// returns how many were extended.
int addToPath(Installer& in);

/// Creates a batch file holding only the PATH line of the target directory.
void createAutoexec(Installer& in);

/// A batch-file line with the target directory added when it begins with PATH
/// in any case, kept whole however long; other lines unchanged.
std::string extendPathLine(std::string_view line, std::string_view targetDir);

/// The last two screens: the success message, a key, and how to start Kelvane.
void showFinalScreen(Installer& in);

/// The shell line that puts a host folder on the PATH, the folder named as it
/// is (absolute): export PATH="/home/ann/.kelvane/drive_c/KELVANEX:$PATH".
std::string exportPathLine(std::string_view folder);

/// Says where the suite was installed and the PATH line to add.
void sayClosingLines(Installer& in);

}  // namespace install
