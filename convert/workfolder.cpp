#include "convert/workfolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace road {
namespace {

/// How deep below the working folder the programs make folders (the probe folder
/// holds files only).
constexpr int kDepth = 2;

/// Removes what the open folder holds, its subfolders to `depth` levels down. The
/// entries are read again after each batch removed until none is left (removing while
/// reading may skip some). True when the folder is empty.
bool emptyFolder(int folder, int depth) {
  alignas(dirent64) char batch[4096];
  for (int pass = 0; pass < 64; ++pass) {
    if (lseek(folder, 0, SEEK_SET) != 0) return false;
    bool removed = false, left = false;
    for (;;) {
      const long n = syscall(SYS_getdents64, folder, batch, sizeof batch);
      if (n <= 0) break;
      for (long at = 0; at < n;) {
        const auto* entry = reinterpret_cast<const dirent64*>(batch + at);
        at += entry->d_reclen;
        const char* name = entry->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) continue;
        if (unlinkat(folder, name, 0) == 0) {
          removed = true;
          continue;
        }
        if (errno != EISDIR && errno != EPERM) {
          left = true;
          continue;
        }
        const int sub =
            depth > 0 ? openat(folder, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC) : -1;
        const bool emptied = sub >= 0 && emptyFolder(sub, depth - 1);
        if (sub >= 0) close(sub);
        if (emptied && unlinkat(folder, name, AT_REMOVEDIR) == 0) {
          removed = true;
        } else {
          left = true;
        }
      }
    }
    if (!removed) return !left;
  }
  return false;
}

}  // namespace

std::string makeWorkFolder() {
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = (tmp != nullptr && *tmp != '\0') ? tmp : "/tmp";
  while (pattern.size() > 1 && pattern.back() == '/') pattern.pop_back();
  if (pattern != "/") pattern += "/";
  pattern += "kelvane-convert.XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) return {};
  // The programs run in other folders: the road names its working files absolutely.
  if (pattern.front() == '/') return pattern;
  char* absolute = realpath(pattern.c_str(), nullptr);
  if (absolute == nullptr) {
    const int error = errno;
    rmdir(pattern.c_str());
    errno = error;
    return {};
  }
  std::string path = absolute;
  std::free(absolute);
  return path;
}

bool removeFolder(const char* path) {
  const int folder = open(path, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (folder < 0) return errno == ENOENT;
  const bool emptied = emptyFolder(folder, kDepth);
  close(folder);
  return emptied && rmdir(path) == 0;
}

}  // namespace road
