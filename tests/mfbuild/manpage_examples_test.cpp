// The EXAMPLES of mflist(1) and mfbuild(1) run as they stand, on the harbour
// sample as art.cgm, with the built programs first on PATH: every command line
// succeeds, and every metafile they leave draws a picture under rastel -T.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/manpage.h"
#include "support/ppm.h"
#include "support/run.h"

namespace {

namespace fs = std::filesystem;

/// True when at least a tenth of the picture differs from its commonest colour.
bool drawsSomething(const kt::Ppm& picture) {
  std::map<uint32_t, size_t> counts;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) ++counts[picture.at(x, y)];
  }
  size_t commonest = 0;
  for (const auto& [colour, count] : counts) commonest = std::max(commonest, count);
  const size_t all = static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height);
  return all > 0 && (all - commonest) * 10 >= all;
}

class ManPageExamples : public testing::TestWithParam<std::string> {};

TEST_P(ManPageExamples, RunAndDraw) {
  const std::string page = kt::source("man/" + GetParam());
  const std::vector<std::string> examples = kt::manExamples(page);
  ASSERT_FALSE(examples.empty()) << page;
  kt::TempDir dir;
  const std::string sample = kt::readFile(kt::source("samples/harbour.cgm"));
  kt::writeFile(dir / "art.cgm", sample);
  kt::RunOptions here;
  here.cwd = dir.path();
  here.env = {std::string("PATH=") + KELVANE_BIN_DIR + ":" + std::getenv("PATH")};
  for (const std::string& example : examples) {
    const kt::RunResult r = kt::run({"/bin/bash", "-e", "-o", "pipefail", "-c", example}, here);
    EXPECT_EQ(r.exitCode, 0) << example << r.out << r.err;
  }
  EXPECT_EQ(kt::readFile(dir / "art.cgm"), sample) << "an example changed its input";
  // Every metafile the examples built draws a picture.
  for (const fs::directory_entry& entry : fs::directory_iterator(dir.path())) {
    if (entry.path().extension() != ".cgm" || entry.path().filename() == "art.cgm") continue;
    const std::string name = entry.path().filename().string();
    const kt::RunResult drawn = kt::run({kt::bin("rastel"), "-T", "-P", name}, here);
    EXPECT_EQ(drawn.exitCode, 0) << name << drawn.out;
    const std::string png = dir / (entry.path().stem().string() + ".png");
    EXPECT_TRUE(drawsSomething(kt::netpbm("pngtopnm", png))) << name << " draws a blank picture";
  }
}

INSTANTIATE_TEST_SUITE_P(Pages, ManPageExamples, testing::Values("mflist.1", "mfbuild.1"),
                         [](const testing::TestParamInfo<std::string>& p) {
                           return p.param.substr(0, p.param.find('.'));
                         });

}  // namespace
