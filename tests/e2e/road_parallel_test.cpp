// A whole folder converted side by side: every road keeps to its own working
// folder, so the results are those of single runs and nothing is left behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "road_support.h"

namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kNames = {"a.cgm", "b.cgm", "c.cgm", "d.cgm",
                                         "e.cgm", "f.cgm", "g.cgm", "h.cgm"};

/// Every file name below the folder.
std::vector<std::string> FilesBelow(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::recursive_directory_iterator(folder)) {
    names.push_back(e.path().filename());
  }
  return names;
}

TEST(ParallelRoad, EightCopiesFourAtATime) {
  kt::TempDir dir;
  for (const char* sub : {"in", "out", "tmp"}) fs::create_directory(dir / sub);
  const std::string sample = kt::readFile(road::Sample("harbour.cgm"));
  std::string list;
  for (const std::string& name : kNames) {
    kt::writeFile(dir / ("in/" + name), sample);
    list += name + "\n";
  }
  kt::RunOptions options;
  options.cwd = dir.path();
  options.input = list;
  options.env = {road::BinEnv(), "TMPDIR=" + (dir / "tmp")};
  const kt::RunResult r = kt::run(
      {"/usr/bin/xargs", "-P", "4", "-I{}", kt::source("scripts/convert"), "in/{}", "04", "out/{}"},
      options);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err, "");

  kt::TempDir single;
  ASSERT_EQ(road::Convert(road::Sample("harbour.cgm"), "04", single / "one.cgm").exitCode, 0);
  const std::string expected = kt::readFile(single / "one.cgm");
  ASSERT_FALSE(expected.empty());
  const road::Listing listing = road::List(single / "one.cgm");
  ASSERT_EQ(listing.exitCode, 0);
  EXPECT_NE(std::find(listing.lines.begin(), listing.lines.end(), road::Tagged('0', "04")),
            listing.lines.end());
  for (const std::string& name : kNames) {
    EXPECT_EQ(kt::readFile(dir / ("out/" + name)), expected) << name;
    EXPECT_EQ(kt::readFile(dir / ("in/" + name)), sample) << name;
  }
  EXPECT_TRUE(fs::is_empty(dir / "tmp"));
  for (const std::string& name : FilesBelow(dir.path())) {
    EXPECT_NE(name, "tempcgm.txt");
    EXPECT_NE(name, "newcgm.txt");
  }
  EXPECT_EQ(FilesBelow(dir.path()).size(), 3 + 2 * kNames.size());
}

}  // namespace
