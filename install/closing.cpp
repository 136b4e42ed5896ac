// The lines that close a run: where the suite went and how a shell finds it.
#include <string>

#include "install/installer.h"

namespace install {
namespace {

// Characters that stand in a shell's double quotes as they are.
bool plain(std::string_view text) {
  for (char c : text) {
    bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    if (!letter && std::string_view("/._-+,@%=").find(c) == std::string_view::npos) return false;
  }
  return true;
}

}  // namespace

std::string exportPathLine(std::string_view folder) {
  // The folder as it is: the HOME of this run need not be that of the shell
  // that reads the line.
  if (plain(folder)) return "export PATH=\"" + std::string(folder) + ":$PATH\"";
  // Any other character is kept literally inside single quotes.
  std::string quoted = "'";
  for (char c : folder) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return "export PATH=" + quoted + "':\"$PATH\"";
}

void sayClosingLines(Installer& in) {
  in.console.say(Line::kClosing, "Kelvane is installed in " + in.installedTo + ".");
  in.console.say(Line::kClosing, "To start it from any directory, add this line to ~/.profile:");
  in.console.say(Line::kClosing, exportPathLine(in.installedTo));
}

}  // namespace install
