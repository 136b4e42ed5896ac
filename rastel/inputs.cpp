/*
 * Compares files by what stat reports, which follows symbolic links; a path that stat cannot
 * examine is neither added nor found.
 */
#include "rastel/inputs.h"

#include <sys/stat.h>

namespace rastel {

void FileSet::add(const std::string& path) {
  struct stat info;
  if (stat(path.c_str(), &info) == 0) files_.insert({info.st_dev, info.st_ino});
}

bool FileSet::contains(const std::string& path) const {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && files_.count({info.st_dev, info.st_ino}) != 0;
}

}  // namespace rastel
