// A folder's names read once, for lookups without regard to case.
#include <dirent.h>

#include <cerrno>

#include "platform/dosdrive/dosdrive.h"

namespace dos {
namespace {

// Changes ASCII letters only, so names with other letters match only if those bytes are equal.
std::string upperCase(std::string name) {
  for (char& c : name)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return name;
}

}  // namespace

int Folder::read(std::string_view dosPath) {
  where_ = resolve(dosPath);
  names_.clear();
  byUpperCase_.clear();
  DIR* dir = opendir(where_.host.c_str());
  if (!dir) return errno == ENOENT ? kPathNotFound : errorFromErrno(errno);
  // readdir returns null both at the end and on failure; only errno tells them apart.
  errno = 0;
  while (const dirent* entry = readdir(dir)) {
    std::string name = entry->d_name;
    if (name != "." && name != "..") add(name);
  }
  int error = errno ? errorFromErrno(errno) : kOk;
  closedir(dir);
  return error;
}

// An exact name wins over one that differs in case, and an unknown name is kept as given. If the
// folder holds only "Readme", "README" leads to "Readme".
Resolved Folder::entry(const std::string& name) const {
  std::string found = name;
  if (!names_.count(name))
    if (auto match = byUpperCase_.find(upperCase(name)); match != byUpperCase_.end())
      found = match->second;
  return {where_.host + "/" + found, where_.drive};
}

void Folder::add(const std::string& name) {
  names_.insert(name);
  byUpperCase_.emplace(upperCase(name), name);  // the first name read keeps its place
}

}  // namespace dos
