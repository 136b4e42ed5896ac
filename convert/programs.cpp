/*
 * Turns program names into paths that can be started. findProgram tries the given folder first and
 * falls back to onPath, which walks the PATH entries in order and returns the first match.
 * Candidates there are made absolute because a child may change its folder before it executes the
 * program.
 */
#include "convert/programs.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string_view>

#include "platform/cli/cli.h"

namespace road {
namespace {

/// The current folder followed by a slash; "" when it cannot be told.
std::string currentFolder() {
  char* here = getcwd(nullptr, 0);
  if (here == nullptr) return {};
  std::string folder = here;
  std::free(here);
  return folder + "/";
}

bool executable(const std::string& path) {
  struct stat st {};
  // Directories usually pass the X_OK test too, hence the check for a regular file; stat follows
  // links.
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

}  // namespace

std::string absolute(const std::string& path) {
  return !path.empty() && path.front() == '/' ? path : currentFolder() + path;
}

std::string programFolder() {
  const char* bin = std::getenv("KELVANE_BIN");
  // An empty KELVANE_BIN counts as unset.
  if (bin != nullptr && *bin != '\0') return absolute(bin);
  const std::string self = cli::ownFile();
  return self.substr(0, self.find_last_of('/'));
}

std::string onPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string_view rest = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
  for (;;) {
    const size_t colon = rest.find(':');
    // An empty entry means the current folder: "/bin::/opt" tries /bin, then ".", then /opt.
    const std::string_view folder = rest.substr(0, colon);
    const std::string candidate =
        absolute((folder.empty() ? std::string(".") : std::string(folder)) + "/" + name);
    if (executable(candidate)) return candidate;
    if (colon == std::string_view::npos) return {};
    rest.remove_prefix(colon + 1);
  }
}

std::string findProgram(const std::string& folder, const std::string& name) {
  if (!folder.empty() && executable(folder + "/" + name)) return folder + "/" + name;
  return onPath(name);
}

}  // namespace road
