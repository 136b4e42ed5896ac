#include "rastel/gettar.h"

#include <sys/stat.h>

#include <string_view>

namespace rastel {

namespace {

/// A path with neither name nor extension (one ending in "/") names only a
/// directory; an empty argument names nothing.
bool hasNameOrExtension(std::string_view path) { return path.empty() || path.back() != '/'; }

std::string withSlash(std::string_view path) {
  std::string dir(path);
  if (dir.empty() || dir.back() != '/') dir += '/';
  return dir;
}

}  // namespace

int get_targetPath(int& argc, const char* const argv[], std::string& targetPath) {
  targetPath.clear();
  std::string_view candidate = argv[argc - 1];
  if (!hasNameOrExtension(candidate)) {
    --argc;
    targetPath = withSlash(candidate);
    return 0;
  }
  struct stat info;
  if (stat(argv[argc - 1], &info) != 0) return -1;
  if (S_ISDIR(info.st_mode)) {
    --argc;
    targetPath = withSlash(candidate);
  }
  return 0;
}

}  // namespace rastel
