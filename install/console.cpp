// Lines said beside the screen: on standard error at once when no screen is
// drawn, else kept until the terminal is restored.
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "install/installer.h"

namespace install {
namespace {

// The lines kept while the screen is drawn, in the order said; never destroyed,
// as they are said at exit, after the destructors of statics made later.
std::vector<std::pair<Line, std::string>>& keptLines() {
  static auto* lines = new std::vector<std::pair<Line, std::string>>;
  return *lines;
}

std::string lineText(Line kind, std::string_view text) {
  std::string line = kind == Line::kClosing ? "" : std::string(kProgram) + ": ";
  return line.append(text).append("\n");
}

}  // namespace

void sayBesideScreen(Line kind, std::string_view text) {
  if (!ts::drawn()) {
    std::fputs(lineText(kind, text).c_str(), stderr);
  } else if (kind != Line::kOutcome) {
    keptLines().emplace_back(kind, std::string(text));
  }
}

void sayKeptLines() {
  for (const auto& [kind, text] : keptLines())
    std::fputs(lineText(kind, text).c_str(), kind == Line::kClosing ? stdout : stderr);
  std::fflush(stdout);
  keptLines().clear();
}

}  // namespace install
