// The EXAMPLES of the manual pages of tintwork, the installer and rastel run as
// written, on the programs of this build, in one shell in a scratch folder with its
// own HOME and /tmp, the installed samples taken from the source tree (mflist's and
// mfbuild's pages are run by tests/mfbuild, kelvane-convert's by the road's tests).
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/manpage.h"
#include "support/run.h"

namespace {

namespace fs = std::filesystem;

/// What stands for a path of an installed system in the examples.
std::vector<std::pair<std::string, std::string>> placesOf(const std::string& scratch) {
  return {{"/usr/share/doc/kelvane/samples/", kt::source("samples/")},
          {"/usr/bin/", std::string(KELVANE_BIN_DIR) + "/"},
          {"/tmp/", scratch + "/tmp/"}};
}

void replaceAll(std::string& text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

/// The page's example blocks, one shell script, with the installed system's paths
/// made those of the scratch folder and the source tree.
std::string examplesOf(const std::string& page, const std::string& scratch) {
  std::string script;
  for (std::string block : kt::manExamples(kt::source("man/" + page))) {
    for (const auto& [from, to] : placesOf(scratch)) replaceAll(block, from, to);
    script += block;
  }
  return script;
}

/// A page, the files its examples start from (a shell command run first in the
/// working folder, $SAMPLES the bundled samples) and files they make there.
struct Page {
  const char* name;
  const char* setup;
  std::vector<std::string> made;
};

std::ostream& operator<<(std::ostream& out, const Page& page) { return out << page.name; }

const Page kPages[] = {
    {"tintwork.1", "", {"../tmp/tw/coloured.cgm"}},  // the first example goes to /tmp/tw
    {"kelvane-install.8", "", {}},
    {"rastel.1",
     "cp \"$SAMPLES/harbour.cgm\" boat.cgm && cp boat.cgm slides.cgm && mkdir clipart pictures"
     " && cp boat.cgm clipart/harbour.cgm",
     {"boat.pcx", "boat.png", "pictures/harbour.png", "slides.pcx", "boat.pdf", "boat.svg"}},
};

class ManExamples : public testing::TestWithParam<Page> {};

TEST_P(ManExamples, RunAsWritten) {
  const Page& page = GetParam();
  kt::TempDir dir;
  fs::create_directories(dir / "tmp");
  fs::create_directories(dir / "home");
  fs::create_directories(dir / "work");
  const std::string script = std::string(page.setup) + "\n" + examplesOf(page.name, dir.path());
  ASSERT_FALSE(examplesOf(page.name, dir.path()).empty()) << page.name << " has no examples";
  kt::RunOptions options;
  options.cwd = dir / "work";
  options.env = {"PATH=" + std::string(KELVANE_BIN_DIR) + ":/usr/bin:/bin", "HOME=" + dir / "home",
                 "TMPDIR=" + dir / "tmp", "SAMPLES=" + kt::source("samples")};
  options.timeoutSeconds = 120;
  const kt::RunResult r = kt::run({"/bin/bash", "-eu", "-c", script}, options);
  EXPECT_EQ(r.exitCode, 0) << page.name << "\n" << script << "\n" << r.out << r.err;
  for (const std::string& made : page.made)
    EXPECT_TRUE(kt::exists(dir / ("work/" + made))) << page.name << ": " << made;
}

INSTANTIATE_TEST_SUITE_P(Pages, ManExamples, testing::ValuesIn(kPages));

}  // namespace
