// The installer: copies the program disk to a target directory and adds that
// directory to the PATH lines of the boot-time batch file.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/textscreen/textscreen.h"

namespace install {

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

/// Where the installer draws, reads keys and pauses: the terminal in the
/// program, a model and scripted keys in tests.
struct Console {
  ts::Screen& screen;
  std::function<ts::Key()> readKey = ts::readKey;
  std::function<void(int)> pause = ts::delay;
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
  bool configChanged = false;
};

/// The whole run; returns the exit code (0 in every case it handles) and throws
/// DosFailure on any other file error.
int runInstaller(Installer& in);

/// Shows the wrong-disk screen and returns false when the menu program is not
/// in the current directory.
bool checkProgramDisk(Installer& in);

/// Writes status text `number` in the status window and makes the work window current.
void showStatus(Installer& in, int number);

/// Writes `count` line ends.
void newLines(Installer& in, int count);

/// The frame on the whole screen, and the double-line box around the work window.
void drawFrame(Installer& in);
void drawBox(Installer& in);

/// Lets the user edit the target directory in place, until Enter.
void editTargetDir(Installer& in);

/// Copies every ordinary file of the current directory into the target
/// directory; false after the transfer-error screen.
bool copyAllFiles(Installer& in);

/// Copies one file in blocks with progress, keeping its time; false after the
/// transfer-error screen. A destination that is the source itself is skipped.
bool copyFile(Installer& in, const std::string& source, const std::string& destination);

/// Shows the transfer-error screen.
void showTransferError(Installer& in);

/// Copies the batch file to its backup line by line.
void backupAutoexec(Installer& in);

/// Writes the batch file anew from the backup, extending every PATH line.
void addToPath(Installer& in);

/// Creates a batch file holding only the PATH line of the target directory.
void createAutoexec(Installer& in);

/// A batch-file line with the target directory added when it begins with PATH
/// in any case; other lines unchanged; at most 255 characters.
std::string extendPathLine(std::string_view line, std::string_view targetDir);

/// The last two screens: the success message, a key, and how to start Kelvane.
void showFinalScreen(Installer& in);

}  // namespace install
