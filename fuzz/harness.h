// What the in-process targets share: a private working folder that the code
// under test sees as its current directory, and quiet standard streams.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace fz {

/// Keys and console output of the code under test: standard input at its end at
/// once, standard output discarded (the screens are then never drawn).
inline void quietStandardStreams() {
  if (std::freopen("/dev/null", "r", stdin) == nullptr) std::abort();
  if (std::freopen("/dev/null", "w", stdout) == nullptr) std::abort();
}

/// A folder of its own under the temporary directory, made once per process.
/// Paths stay absolute, so the fuzzer's corpus and artifact paths keep working
/// while the code under test runs inside it.
inline const std::string& workFolder() {
  static const std::string folder = [] {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern =
        std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/kelvane-fuzz-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    return pattern;
  }();
  return folder;
}

/// Removes the (emptied) work folder when the process ends. The folder's name
/// is made first, so that it still lives when the handler runs.
inline void removeWorkFolderAtExit() {
  workFolder();
  std::atexit([] { rmdir(workFolder().c_str()); });
}

/// Writes the bytes to a file of the work folder.
inline void writeWorkFile(const char* name, std::string_view bytes) {
  const std::string path = workFolder() + "/" + name;
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) std::abort();
  if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()) std::abort();
  if (std::fclose(f) != 0) std::abort();
}

/// Removes a file of the work folder, if it is there.
inline void removeWorkFile(const char* name) { std::remove((workFolder() + "/" + name).c_str()); }

/// Makes the work folder the current directory for its lifetime, then goes back.
class InWorkFolder {
 public:
  InWorkFolder() : previous_(open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (previous_ < 0 || chdir(workFolder().c_str()) != 0) std::abort();
  }
  ~InWorkFolder() {
    if (fchdir(previous_) != 0) std::abort();
    close(previous_);
  }
  InWorkFolder(const InWorkFolder&) = delete;
  InWorkFolder& operator=(const InWorkFolder&) = delete;

 private:
  int previous_;
};

/// The text of the input after its first byte, which chose the case.
inline std::string_view rest(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data) + 1, size - 1};
}

}  // namespace fz
