// The boot-time batch file: its backup and the target directory in its PATH lines.
#include <string>

#include "install/installer.h"
#include "install/textfile.h"

namespace install {

std::string extendPathLine(std::string_view line, std::string_view targetDir) {
  std::string result(line);
  std::string head(line.substr(0, 4));
  for (char& c : head)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  if (head != "PATH") return result;
  if (result.empty() || result.back() != ';') result += ';';
  result += targetDir;
  if (result.size() > kLineLength) result.resize(kLineLength);
  return result;
}

void backupAutoexec(Installer&) {
  LineReader from(kAutoexec);
  LineWriter to(kAutoexecBackup);
  std::string line;
  while (from.readLine(line)) to.writeLine(line);
  to.close();
}

void addToPath(Installer& in) {
  LineReader from(kAutoexecBackup);
  LineWriter to(kAutoexec);
  std::string line;
  while (from.readLine(line)) to.writeLine(extendPathLine(line, in.targetDir));
  to.close();
}

void createAutoexec(Installer& in) {
  LineWriter to(kAutoexec);
  to.writeLine("PATH=" + in.targetDir);
  to.close();
}

}  // namespace install
