// A scratch HOME (holding the DOS drives) and current directory for a test.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "support/files.h"

namespace dt {

/// HOME and the current directory point into fresh scratch folders during a test.
class ScratchHome : public testing::Test {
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

  kt::TempDir home, disk;

 private:
  std::string oldHome_, oldCwd_;
};

}  // namespace dt
