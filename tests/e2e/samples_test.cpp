// The bundled samples are what samples/mksamples writes, byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/run.h"

namespace {

namespace fs = std::filesystem;

/// The metafile names of a folder, sorted.
std::vector<std::string> Metafiles(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) {
    // The match is case-sensitive, so a name ending in .CGM is passed over.
    if (e.path().extension() == ".cgm") names.push_back(e.path().filename());
  }
  // Directory iteration has no fixed order; without the sort, equal folders could compare unequal
  // in the test below.
  std::sort(names.begin(), names.end());
  return names;
}

TEST(Samples, MksamplesReproducesThem) {
  kt::TempDir dir;
  const kt::RunResult r = kt::run({KELVANE_MKSAMPLES, dir.path()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::vector<std::string> made = Metafiles(dir.path());
  EXPECT_EQ(made, Metafiles(kt::source("samples")));
  // Two folders without metafiles would compare equal and the loop would check nothing, so an
  // empty result has to fail here.
  ASSERT_FALSE(made.empty());
  for (const std::string& name : made) {
    EXPECT_EQ(kt::readFile(dir / name), kt::readFile(kt::source("samples/" + name))) << name;
  }
}

}  // namespace
