// Searching a folder for ordinary files by a DOS pattern.
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cerrno>

#include "platform/dosdrive/dosdrive.h"

namespace dos {
namespace {

bool sameLetter(char a, char b) {
  return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
}

// Wildcard match: "*" any run of characters, "?" one character.
bool matchFrom(std::string_view name, std::string_view pattern) {
  if (pattern.empty()) return name.empty();
  if (pattern[0] == '*') {
    for (size_t skip = 0; skip <= name.size(); ++skip)
      if (matchFrom(name.substr(skip), pattern.substr(1))) return true;
    return false;
  }
  if (name.empty()) return false;
  if (pattern[0] != '?' && !sameLetter(pattern[0], name[0])) return false;
  return matchFrom(name.substr(1), pattern.substr(1));
}

}  // namespace

bool matchesPattern(std::string_view name, std::string_view pattern) {
  if (pattern == "*.*") return true;
  return matchFrom(name, pattern);
}

int FileSearch::first(std::string_view dosPattern) {
  // A host path keeps its backslashes and colons: only "/" separates there.
  bool host = !dosPattern.empty() && dosPattern[0] == '/';
  size_t slash = host ? dosPattern.rfind('/') : dosPattern.find_last_of("\\/:");
  std::string_view pattern = dosPattern, folder = ".";
  if (slash != std::string_view::npos) {
    // The folder part without its last backslash, unless it is a root: "\" or "C:\".
    folder = dosPattern.substr(0, slash + 1);
    pattern = dosPattern.substr(slash + 1);
    if (folder.size() > 1 && folder.back() != ':') folder.remove_suffix(1);
  }
  folder_ = hostPath(folder);
  names_.clear();
  next_ = 0;
  DIR* dir = opendir(folder_.c_str());
  if (!dir) return errno == ENOENT ? kPathNotFound : errorFromErrno(errno);
  while (const dirent* entry = readdir(dir)) {
    std::string_view name = entry->d_name;
    if (name.empty() || name[0] == '.' || !matchesPattern(name, pattern)) continue;
    names_.emplace_back(name);
  }
  closedir(dir);
  std::sort(names_.begin(), names_.end());
  return take();
}

int FileSearch::next() { return take(); }

// The next listed name that is still a regular file.
int FileSearch::take() {
  while (next_ < names_.size()) {
    const std::string& name = names_[next_++];
    std::string path = folder_;
    path.append("/").append(name);
    struct stat st {};
    if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    found_ = FoundFile{name, st.st_size, st.st_mtim};
    return kOk;
  }
  return kNoMoreFiles;
}

}  // namespace dos
