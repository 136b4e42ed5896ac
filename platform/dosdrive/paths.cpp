// DOS paths on the host: drives as folders, names matched without regard to case,
// and no DOS path that leads out of its drive.
#include <dirent.h>
#include <pwd.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/dosdrive/dosdrive.h"

namespace dos {
namespace {

std::string homeFolder() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return ".";
}

// The drive folders' parent below HOME, and the start of every drive folder's name.
constexpr std::string_view kKelvaneFolder = "/.kelvane";
constexpr std::string_view kDrivePrefix = "/drive_";

// The real path of an existing file or folder; empty when it cannot be resolved.
std::string realPath(const std::string& path) {
  char* real = realpath(path.c_str(), nullptr);
  if (!real) return {};
  std::string result = real;
  std::free(real);
  return result;
}

// Where the current directory lies: on a drive ('c'), with the names of its
// folders below the drive's root; or on no drive (`letter` 0).
struct Place {
  char letter = 0;
  std::vector<std::string> names;
};

// The drive whose folder holds the host directory, given the drive folders'
// parent as written and as resolved.
Place placeOf(const std::string& hostDir) {
  std::string kelvane = homeFolder() + std::string(kKelvaneFolder);
  for (const std::string& parent : {kelvane, realPath(kelvane)}) {
    std::string prefix = parent + std::string(kDrivePrefix);
    if (parent.empty() || hostDir.compare(0, prefix.size(), prefix) != 0) continue;
    if (hostDir.size() <= prefix.size()) continue;
    char drive = hostDir[prefix.size()];
    std::string_view after = std::string_view(hostDir).substr(prefix.size() + 1);
    if (!std::islower(static_cast<unsigned char>(drive)) || (!after.empty() && after[0] != '/'))
      continue;
    Place place{drive, {}};
    size_t start = 0;
    while (start < after.size()) {
      size_t end = after.find('/', start);
      if (end == std::string_view::npos) end = after.size();
      if (end > start) place.names.emplace_back(after.substr(start, end - start));
      start = end + 1;
    }
    return place;
  }
  return {};
}

// The name in the folder that equals `name` without regard to case; `name` itself
// when it exists as written or nothing matches.
std::string matchName(const std::string& folder, const std::string& name) {
  struct stat st {};
  if (lstat((folder + "/" + name).c_str(), &st) == 0) return name;
  DIR* dir = opendir(folder.c_str());
  if (!dir) return name;
  std::string match = name;
  while (const dirent* entry = readdir(dir)) {
    if (strcasecmp(entry->d_name, name.c_str()) == 0) {
      match = entry->d_name;
      break;
    }
  }
  closedir(dir);
  return match;
}

// Applies the names of a DOS path to a list of folder names below a drive's
// root, as DOS does: "\" and "/" separate names, empty names and "." stay
// where they are, ".." goes up one folder but never above the root.
void applyNames(std::vector<std::string>& names, std::string_view path) {
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find_first_of("\\/", start);
    if (end == std::string_view::npos) end = path.size();
    std::string_view name = path.substr(start, end - start);
    if (name == "..") {
      if (!names.empty()) names.pop_back();
    } else if (!name.empty() && name != ".") {
      names.emplace_back(name);
    }
    start = end + 1;
  }
}

// True when the path lies below the drive's folder as written and no part of it
// below that folder is a symbolic link: what it names, or the nearest part of
// it that exists, lies inside the drive without resolving it. A few lstat calls
// instead of resolving the whole path from the host's root.
bool belowRootThroughNoLink(const std::string& root, const std::string& path) {
  if (path.size() <= root.size() || path.compare(0, root.size(), root) != 0 ||
      path[root.size()] != '/')
    return false;
  struct stat st {};
  if (lstat(root.c_str(), &st) != 0) return false;
  for (size_t end = root.size(); end < path.size();) {
    end = path.find('/', end + 1);
    if (end == std::string::npos) end = path.size();
    std::string part = path.substr(0, end);
    if (lstat(part.c_str(), &st) != 0) return errno == ENOENT;
    if (S_ISLNK(st.st_mode)) return false;
  }
  return true;
}

bool isDriveLetter(std::string_view path) {
  return path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0]));
}

}  // namespace

std::string driveFolder(char drive) {
  std::string folder = homeFolder() + std::string(kKelvaneFolder) + std::string(kDrivePrefix);
  folder.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(drive))));
  return folder;
}

std::string workingFolder() {
  std::string path(PATH_MAX, '\0');
  while (getcwd(path.data(), path.size()) == nullptr) {
    if (errno != ERANGE) return ".";
    path.resize(path.size() * 2);
  }
  path.resize(path.find('\0'));
  return path;
}

Resolved resolve(std::string_view dosPath) {
  // A DOS path ends at its first NUL, as DOS reads it.
  dosPath = dosPath.substr(0, dosPath.find('\0'));
  if (dosPath.empty()) return {};  // names nothing, as an empty DOS path
  if (dosPath[0] == '/') return {std::string(dosPath), 0};
  Place current = placeOf(workingFolder());
  if (!current.letter) current = Place{'c', {}};  // the root of drive C
  Place place = current;
  if (isDriveLetter(dosPath)) {
    place.letter = static_cast<char>(std::tolower(static_cast<unsigned char>(dosPath[0])));
    if (place.letter != current.letter) place.names.clear();
    dosPath.remove_prefix(2);
  }
  if (!dosPath.empty() && (dosPath[0] == '\\' || dosPath[0] == '/')) place.names.clear();
  applyNames(place.names, dosPath);

  std::string folder = driveFolder(place.letter);
  mkdir((homeFolder() + std::string(kKelvaneFolder)).c_str(), 0777);
  mkdir(folder.c_str(), 0777);
  for (const std::string& name : place.names) {
    std::string match = matchName(folder, name);
    folder.push_back('/');
    folder.append(match);
  }
  return {folder, place.letter};
}

std::string hostPath(std::string_view dosPath) { return resolve(dosPath).host; }

int writable(const Resolved& path) {
  if (!path.drive) return kOk;  // a host path is taken as it is
  if (belowRootThroughNoLink(driveFolder(path.drive), path.host)) return kOk;
  std::string root = realPath(driveFolder(path.drive));
  if (root.empty()) return kPathNotFound;
  // The nearest part of the path that exists, the whole path when it does: what
  // a write lands in. A link that leads nowhere would be followed to create.
  std::string existing = path.host;
  struct stat st {};
  while (lstat(existing.c_str(), &st) != 0) {
    if (errno != ENOENT && errno != ENOTDIR) return errorFromErrno(errno);
    size_t slash = existing.rfind('/');
    if (slash == std::string::npos || slash == 0) return kPathNotFound;
    existing.resize(slash);
  }
  std::string real = realPath(existing);
  if (real.empty()) return kAccessDenied;
  if (real == root || real.compare(0, root.size() + 1, root + "/") == 0) return kOk;
  return kAccessDenied;
}

int followLinks(Resolved& path) {
  struct stat st {};
  if (lstat(path.host.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return kOk;
  if (int error = writable(path)) return error;
  std::string real = realPath(path.host);
  if (real.empty()) return kAccessDenied;
  path.host = real;
  return kOk;
}

bool isDevice(const Resolved& path) {
  struct stat st {};
  return stat(path.host.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode);
}

std::string currentDirectory() {
  std::string cwd = workingFolder();
  Place place = placeOf(cwd);
  if (!place.letter) return cwd;
  std::string path(1, static_cast<char>(std::toupper(static_cast<unsigned char>(place.letter))));
  path += ":";
  for (const std::string& name : place.names) path += "\\" + name;
  if (place.names.empty()) path += "\\";
  return path;
}

int changeDirectory(std::string_view dosPath) {
  if (chdir(hostPath(dosPath).c_str()) == 0) return kOk;
  return errno == ENOENT ? kPathNotFound : errorFromErrno(errno);
}

int makeDirectory(std::string_view dosPath) {
  Resolved path = resolve(dosPath);
  if (int error = writable(path)) return error;
  if (mkdir(path.host.c_str(), 0777) == 0) return kOk;
  return errno == ENOENT ? kPathNotFound : errorFromErrno(errno);
}

bool sameFile(std::string_view dosPathA, std::string_view dosPathB) {
  return sameFile(resolve(dosPathA), resolve(dosPathB));
}

bool sameFile(const Resolved& pathA, const Resolved& pathB) {
  struct stat a {
  }, b{};
  return stat(pathA.host.c_str(), &a) == 0 && stat(pathB.host.c_str(), &b) == 0 &&
         a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace dos
