/*
 * Expands wildcard arguments through the system's glob, one at a time, so results keep the order
 * of the arguments.
 */
#include "rastel/wildcard.h"

#include <glob.h>
#include <sys/stat.h>

namespace rastel {

namespace {

/// The argument as a glob pattern in which only "*" and "?" are special.
std::string pattern(const std::string& argument) {
  std::string p;
  for (char c : argument) {
    // The name a[1]*.cgm becomes a\[1\]*.cgm, or glob would read [1] as a character set.
    if (c == '[' || c == ']' || c == '\\') p += '\\';
    p += c;
  }
  return p;
}

bool isRegularFile(const char* path) {
  struct stat info;
  return stat(path, &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

std::vector<std::string> expandWildcards(const std::vector<std::string>& arguments) {
  std::vector<std::string> expanded;
  for (const std::string& argument : arguments) {
    if (argument.find_first_of("*?") == std::string::npos) {
      expanded.push_back(argument);
      continue;
    }
    glob_t found{};
    size_t before = expanded.size();
    if (glob(pattern(argument).c_str(), 0, nullptr, &found) == 0) {
      for (size_t i = 0; i < found.gl_pathc; ++i) {
        if (isRegularFile(found.gl_pathv[i])) expanded.emplace_back(found.gl_pathv[i]);
      }
    }
    globfree(&found);
    // Compares what was added, not what glob matched: a pattern that meets nothing but folders
    // also stays as typed.
    if (expanded.size() == before) expanded.push_back(argument);
  }
  return expanded;
}

}  // namespace rastel
