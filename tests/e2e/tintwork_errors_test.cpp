// tintwork end to end: a failed file operation stops the run with its number.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tintwork_support.h"

namespace {

using twe2e::Folder;
using twe2e::kClipArt;
using twe2e::TextForm;

void ExpectRuntimeError(const kt::RunResult& r, int code) {
  EXPECT_EQ(r.exitCode, code) << r.err;
  EXPECT_EQ(r.err.rfind("Runtime error " + std::to_string(code) + " at ", 0), 0u) << r.err;
}

TEST(RuntimeErrors, MissingInputIsFileNotFound) {
  Folder f;
  ExpectRuntimeError(f.run("02"), 2);
  EXPECT_FALSE(kt::exists(f.result()));
}

TEST(RuntimeErrors, InputThatIsAFolderIsAccessDenied) {
  Folder f;
  std::filesystem::create_directory(f.temp());
  ExpectRuntimeError(f.run("15"), 5);
}

TEST(RuntimeErrors, OutputThatIsAFolderIsAccessDenied) {
  Folder f;
  f.write(TextForm(kClipArt));
  const std::string before = kt::readFile(f.temp());
  std::filesystem::create_directory(f.result());
  ExpectRuntimeError(f.run("15"), 5);
  EXPECT_EQ(kt::readFile(f.temp()), before);
}

// A full disk: files may not grow beyond 1 KiB (writes then fail with "file
// too large"); the input stays as it was, nothing else is left but newcgm.txt.
kt::RunResult RunOnFullDisk(const Folder& f, const char* target) {
  kt::RunOptions options;
  options.cwd = f.dir.path();
  return kt::run({"/bin/sh", "-c", "trap '' XFSZ; ulimit -f 2; exec \"$0\" \"$1\"",
                  kt::bin("tintwork"), target},
                 options);
}

/// A text form of about 40 KiB, far more than the full disk takes.
std::vector<std::string> LargeTextForm(const std::string& description) {
  auto text = TextForm(description);
  text.insert(text.begin() + 19, 4000, "      1\t      2");
  return text;
}

TEST(RuntimeErrors, FullDiskIsDiskWriteError) {
  for (const char* target : {"02", "04", "ZTK"}) {
    SCOPED_TRACE(target);
    Folder f;
    f.write(LargeTextForm(kClipArt));
    const std::string before = kt::readFile(f.temp());
    ExpectRuntimeError(RunOnFullDisk(f, target), 101);
    EXPECT_EQ(kt::readFile(f.temp()), before);
    EXPECT_EQ(twe2e::Entries(f), (std::vector<std::string>{"newcgm.txt", "tempcgm.txt"}));
  }
}

TEST(RuntimeErrors, FullDiskDuringTheRefusedCopyKeepsTheInput) {
  Folder f;
  f.write(LargeTextForm("Some other picture"));
  const std::string before = kt::readFile(f.temp());
  ExpectRuntimeError(RunOnFullDisk(f, "02"), 101);
  EXPECT_EQ(kt::readFile(f.temp()), before);
}

// Root writes into read-only folders: then the run drops to another user.
TEST(RuntimeErrors, ReadOnlyFolderIsAccessDenied) {
  Folder f;
  f.write(TextForm(kClipArt));
  const std::string before = kt::readFile(f.temp());
  namespace fs = std::filesystem;
  fs::permissions(f.dir.path(), fs::perms::owner_read | fs::perms::owner_exec |
                                    fs::perms::others_read | fs::perms::others_exec);
  std::vector<std::string> argv = {kt::bin("tintwork"), "02"};
  if (geteuid() == 0) {
    if (!kt::exists("/usr/bin/setpriv")) GTEST_SKIP() << "no setpriv to drop root";
    argv.insert(argv.begin(),
                {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"});
  }
  kt::RunOptions options;
  options.cwd = f.dir.path();
  ExpectRuntimeError(kt::run(argv, options), 5);
  fs::permissions(f.dir.path(), fs::perms::owner_all);
  EXPECT_EQ(kt::readFile(f.temp()), before);
  EXPECT_FALSE(kt::exists(f.result()));
}

}  // namespace
