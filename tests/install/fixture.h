// A scratch HOME (holding the DOS drives) and program disk for installer tests.
#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <set>
#include <string>

#include "install/installer.h"
#include "support/files.h"
#include "tests/dosdrive/scratch_home.h"

namespace it {

/// Every name in a host folder, hidden ones too.
inline std::set<std::string> namesIn(const std::string& folder) {
  std::set<std::string> names;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    names.insert(entry.path().filename().string());
  return names;
}

/// Keys for a scripted run: bytes as keys, then the end of the input.
inline std::function<ts::Key()> scriptedKeys(std::string bytes) {
  auto queue = std::make_shared<std::deque<ts::Key>>();
  for (char c : bytes) {
    int code = static_cast<unsigned char>(c);
    queue->push_back(ts::Key{code == '\n' ? 13 : code, false, false});
  }
  return [queue] {
    if (queue->empty()) return ts::Key{0, false, true};
    ts::Key key = queue->front();
    queue->pop_front();
    return key;
  };
}

/// HOME and the current directory point into scratch folders during a test, with
/// an installer drawing on a screen of its own.
class InstallTest : public dt::ScratchHome {
 protected:
  /// Makes a folder on drive C (and the drive).
  void makeOnC(const std::string& rest) const {
    mkdir((home / ".kelvane").c_str(), 0777);
    mkdir(driveC().c_str(), 0777);
    ASSERT_EQ(mkdir(driveC(rest).c_str(), 0777), 0);
  }
  /// Writes a file on drive C (making the drive).
  void writeOnC(const std::string& rest, const std::string& bytes) const {
    mkdir((home / ".kelvane").c_str(), 0777);
    mkdir(driveC().c_str(), 0777);
    kt::writeFile(driveC(rest), bytes);
  }
  /// An installer drawing on `screen` with the keys given.
  install::Installer installer(const std::string& keys) {
    return install::Installer{install::Console{screen, scriptedKeys(keys), [](int) {}}};
  }

  ts::Screen screen;
};

/// Files written by this process stop at `bytes` while it lives: a full disk.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails with EFBIG instead
    rlimit limit{bytes, old_.rlim_max};
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    signal(SIGXFSZ, SIG_DFL);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit old_{};
};

}  // namespace it
