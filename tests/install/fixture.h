// A scratch HOME (holding the DOS drives) and program disk for installer tests.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <deque>
#include <string>

#include "install/installer.h"
#include "support/files.h"

namespace it {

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

/// HOME and the current directory point into scratch folders during a test.
class InstallTest : public testing::Test {
 protected:
  void SetUp() override {
    oldHome_ = std::getenv("HOME") ? std::getenv("HOME") : "";
    setenv("HOME", home.path().c_str(), 1);
    char buffer[4096];
    oldCwd_ = getcwd(buffer, sizeof buffer);
    ASSERT_EQ(chdir(disk.path().c_str()), 0);
  }
  void TearDown() override {
    ASSERT_EQ(chdir(oldCwd_.c_str()), 0);
    setenv("HOME", oldHome_.c_str(), 1);
  }
  /// A host path on drive C.
  std::string driveC(const std::string& rest = "") const {
    return home / (".kelvane/drive_c" + (rest.empty() ? "" : "/" + rest));
  }
  /// Makes a folder on drive C (and the drive).
  void makeOnC(const std::string& rest) const {
    mkdir((home / ".kelvane").c_str(), 0777);
    mkdir(driveC().c_str(), 0777);
    ASSERT_EQ(mkdir(driveC(rest).c_str(), 0777), 0);
  }
  /// An installer drawing on `screen` with the keys given.
  install::Installer installer(const std::string& keys) {
    return install::Installer{install::Console{screen, scriptedKeys(keys), [](int) {}}};
  }

  kt::TempDir home, disk;
  ts::Screen screen;

 private:
  std::string oldHome_, oldCwd_;
};

}  // namespace it
