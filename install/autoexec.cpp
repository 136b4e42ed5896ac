// The boot-time batch file: its backup and the target directory in its PATH lines.
#include <string>

#include "install/installer.h"
#include "install/textfile.h"

namespace install {
namespace {

constexpr size_t kBlockSize = 2048;

}  // namespace

std::string extendPathLine(std::string_view line, std::string_view targetDir) {
  std::string result(line);
  std::string head(line.substr(0, 4));
  for (char& c : head)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  if (head != "PATH") return result;
  if (result.empty() || result.back() != ';') result += ';';
  result += targetDir;
  return result;
}

void backupAutoexec(Installer&) {
  // Creating a backup that is the batch file under another name would empty it.
  if (dos::sameFile(kAutoexec, kAutoexecBackup))
    check(dos::kAccessDenied, "cannot create",
          std::string(kAutoexecBackup) + ", a link to " + std::string(kAutoexec));
  dos::File from;
  check(from.open(kAutoexec), "cannot open", kAutoexec);
  LineWriter to(kAutoexecBackup);
  char block[kBlockSize];
  for (;;) {
    size_t got = 0;
    check(from.read(block, sizeof block, got), "cannot read", kAutoexec);
    if (got == 0) break;
    to.write(std::string_view(block, got));
  }
  to.close();
}

int addToPath(Installer& in) {
  LineReader from(kAutoexecBackup);
  LineWriter to(kAutoexec);
  std::string line;
  int extended = 0;
  while (from.readLine(line)) {
    std::string written = extendPathLine(line, in.targetDir);
    if (written != line) ++extended;
    to.writeLine(written);
  }
  // What follows a Ctrl-Z is no text to DOS, but it is the user's: kept as it is.
  while (from.readRest(line)) to.write(line);
  to.close();
  return extended;
}

void createAutoexec(Installer& in) {
  LineWriter to(kAutoexec);
  to.writeLine("PATH=" + in.targetDir);
  to.close();
}

}  // namespace install
