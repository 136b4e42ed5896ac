// Every manual page's EXAMPLES run as written, on the programs of this build:
// the blocks between .EX and .EE, with the roff escapes read as the page shows
// them, run in one shell in a scratch folder with its own HOME and /tmp, the
// installed samples taken from the source tree.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/run.h"

namespace {

namespace fs = std::filesystem;

/// The roff escapes the examples use, as the rendered page shows them.
const std::vector<std::pair<std::string, std::string>> kEscapes = {
    {"\\-", "-"}, {"\\(aq", "'"}, {"\\(dq", "\""}, {"\\e", "\\"}, {"\\(ti", "~"}, {"\\&", ""},
};

/// What stands for a path of an installed system in the examples.
std::vector<std::pair<std::string, std::string>> placesOf(const std::string& scratch) {
  // /tmp/ first: the paths put in for the others may lie in /tmp themselves.
  return {{"/tmp/", scratch + "/tmp/"},
          {"/usr/share/doc/kelvane/samples/", kt::source("samples/")},
          {"/usr/bin/", std::string(KELVANE_BIN_DIR) + "/"}};
}

void replaceAll(std::string& text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

/// The page's example blocks, one shell script.
std::string examplesOf(const std::string& page, const std::string& scratch) {
  std::string script;
  bool inside = false;
  for (std::string line : kt::lines(kt::readFile(kt::source("man/" + page)))) {
    if (line == ".EX") {
      inside = true;
      continue;
    }
    if (line == ".EE") {
      inside = false;
      continue;
    }
    if (!inside) continue;
    for (const auto& [from, to] : kEscapes) replaceAll(line, from, to);
    for (const auto& [from, to] : placesOf(scratch)) replaceAll(line, from, to);
    script += line + "\n";
  }
  return script;
}

class ManExamples : public testing::TestWithParam<const char*> {};

TEST_P(ManExamples, RunAsWritten) {
  kt::TempDir dir;
  fs::create_directories(dir / "tmp");
  fs::create_directories(dir / "home");
  fs::create_directories(dir / "work");
  const std::string script = examplesOf(GetParam(), dir.path());
  ASSERT_FALSE(script.empty()) << GetParam() << " has no examples";
  kt::RunOptions options;
  options.cwd = dir / "work";
  options.env = {"PATH=" + std::string(KELVANE_BIN_DIR) + ":/usr/bin:/bin", "HOME=" + dir / "home",
                 "TMPDIR=" + dir / "tmp"};
  options.timeoutSeconds = 120;
  const kt::RunResult r = kt::run({"/bin/bash", "-eu", "-c", script}, options);
  EXPECT_EQ(r.exitCode, 0) << GetParam() << "\n" << script << "\n" << r.out << r.err;
}

INSTANTIATE_TEST_SUITE_P(Pages, ManExamples, testing::Values("tintwork.1", "kelvane-install.8"));

}  // namespace
