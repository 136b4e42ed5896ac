// DOS paths on the host: drives as folders, names matched without regard to case.
#include <dirent.h>
#include <pwd.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <string>

#include "platform/dosdrive/dosdrive.h"

namespace dos {
namespace {

std::string homeFolder() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return ".";
}

std::string hostCurrentDirectory() {
  std::string path(256, '\0');
  while (getcwd(path.data(), path.size()) == nullptr) {
    if (errno != ERANGE) return ".";
    path.resize(path.size() * 2);
  }
  path.resize(path.find('\0'));
  return path;
}

// The drive folders' parent, and the drive whose folder holds the host path
// ('\0' for none) with the rest of the path after the drive folder.
const char* kDrivesFolder = "/.kelvane/drive_";

char driveOf(const std::string& hostDir, std::string& rest) {
  std::string prefix = homeFolder() + kDrivesFolder;
  if (hostDir.compare(0, prefix.size(), prefix) != 0 || hostDir.size() <= prefix.size()) return 0;
  char drive = hostDir[prefix.size()];
  if (!std::islower(static_cast<unsigned char>(drive))) return 0;
  std::string after = hostDir.substr(prefix.size() + 1);
  if (!after.empty() && after[0] != '/') return 0;
  rest = after;
  return drive;
}

// The name in the folder that equals `name` without regard to case; `name` itself
// when it exists as written or nothing matches.
std::string matchName(const std::string& folder, const std::string& name) {
  struct stat st {};
  if (name == "." || name == ".." || lstat((folder + "/" + name).c_str(), &st) == 0) return name;
  DIR* dir = opendir(folder.empty() ? "/" : folder.c_str());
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

// Appends the names of a DOS path to a host folder, matching each one.
std::string appendNames(std::string folder, std::string_view names) {
  size_t start = 0;
  while (start <= names.size()) {
    size_t end = names.find_first_of("\\/", start);
    if (end == std::string_view::npos) end = names.size();
    if (end > start) {
      std::string name(names.substr(start, end - start));
      folder = folder + "/" + matchName(folder, name);
    }
    start = end + 1;
  }
  return folder;
}

}  // namespace

std::string driveFolder(char drive) {
  std::string folder = homeFolder() + kDrivesFolder;
  folder.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(drive))));
  return folder;
}

std::string hostPath(std::string_view dosPath) {
  if (dosPath.empty()) return {};  // names nothing, as an empty DOS path
  if (dosPath.size() >= 2 && dosPath[1] == ':' &&
      std::isalpha(static_cast<unsigned char>(dosPath[0]))) {
    std::string folder = driveFolder(dosPath[0]);
    mkdir((homeFolder() + "/.kelvane").c_str(), 0777);
    mkdir(folder.c_str(), 0777);
    return appendNames(folder, dosPath.substr(2));
  }
  std::string cwd = hostCurrentDirectory();
  if (!dosPath.empty() && dosPath[0] == '/') return appendNames(std::string(), dosPath);
  if (!dosPath.empty() && dosPath[0] == '\\') {
    std::string rest;
    char drive = driveOf(cwd, rest);
    return appendNames(drive ? driveFolder(drive) : std::string(), dosPath);
  }
  return appendNames(".", dosPath);
}

std::string currentDirectory() {
  std::string cwd = hostCurrentDirectory();
  std::string rest;
  char drive = driveOf(cwd, rest);
  if (!drive) return cwd;
  std::string path(1, static_cast<char>(std::toupper(static_cast<unsigned char>(drive))));
  path += ":";
  for (char c : rest) path.push_back(c == '/' ? '\\' : c);
  if (rest.empty()) path += "\\";
  return path;
}

int changeDirectory(std::string_view dosPath) {
  if (chdir(hostPath(dosPath).c_str()) == 0) return kOk;
  return errno == ENOENT ? kPathNotFound : errorFromErrno(errno);
}

int makeDirectory(std::string_view dosPath) {
  if (mkdir(hostPath(dosPath).c_str(), 0777) == 0) return kOk;
  return errno == ENOENT ? kPathNotFound : errorFromErrno(errno);
}

bool sameFile(std::string_view dosPathA, std::string_view dosPathB) {
  struct stat a {
  }, b{};
  return stat(hostPath(dosPathA).c_str(), &a) == 0 && stat(hostPath(dosPathB).c_str(), &b) == 0 &&
         a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace dos
