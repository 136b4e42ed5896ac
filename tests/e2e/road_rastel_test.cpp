// The end of the road: a converted sample drawn by rastel and saved as a PCX
// image that netpbm reads.
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "road_support.h"

namespace {

struct Drawing {
  const char* target;
  std::vector<std::string> options;
  int width, height;  ///< of the saved window: the 1000 x 800 picture fitted to the screen
  friend void PrintTo(const Drawing& d, std::ostream* os) { *os << d.target; }
};

class RoadToPcx : public ::testing::TestWithParam<Drawing> {};

TEST_P(RoadToPcx, DrawnAndSaved) {
  const Drawing& d = GetParam();
  kt::TempDir dir;
  ASSERT_EQ(road::Convert(road::Sample("harbour.cgm"), d.target, dir / "pic.cgm").exitCode, 0);
  std::vector<std::string> argv = {kt::bin("rastel")};
  argv.insert(argv.end(), d.options.begin(), d.options.end());
  argv.push_back("pic.cgm");
  kt::RunOptions options;
  options.cwd = dir.path();
  const kt::RunResult r = kt::run(argv, options);
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  ASSERT_TRUE(kt::exists(dir / "pic.pcx"));

  const kt::RunResult ppm = kt::run({"/usr/bin/pcxtoppm", dir / "pic.pcx"});
  ASSERT_EQ(ppm.exitCode, 0) << ppm.err;
  const std::string head =
      "P6\n" + std::to_string(d.width) + " " + std::to_string(d.height) + "\n255\n";
  ASSERT_EQ(ppm.out.compare(0, head.size(), head), 0) << ppm.out.substr(0, 20);
  const std::string pixels = ppm.out.substr(head.size());
  ASSERT_EQ(pixels.size(), static_cast<size_t>(3 * d.width * d.height));
  std::set<std::string> colours;
  for (size_t i = 0; i < pixels.size(); i += 3) colours.insert(pixels.substr(i, 3));
  EXPECT_GE(colours.size(), 2u);  // the picture is drawn on the background
}

INSTANTIATE_TEST_SUITE_P(Targets, RoadToPcx,
                         ::testing::Values(Drawing{"04", {}, 602, 480},
                                           Drawing{"07", {"-Z", "3"}, 442, 350},
                                           Drawing{"ZTK", {"-B"}, 602, 480},
                                           Drawing{"01", {"-Z1"}, 248, 200}));

// A converted metafile fed through a pipe draws the same picture as the file.
TEST(RoadToPcx, PipedMetafileGivesTheSamePicture) {
  kt::TempDir dir;
  ASSERT_EQ(road::Convert(road::Sample("harbour.cgm"), "04", dir / "pic.cgm").exitCode, 0);
  kt::RunOptions options;
  options.cwd = dir.path();
  ASSERT_EQ(kt::run({kt::bin("rastel"), "pic.cgm"}, options).exitCode, 0);
  options.input = kt::readFile(dir / "pic.cgm");
  const kt::RunResult r = kt::run({kt::bin("rastel"), "/dev/stdin"}, options);
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  EXPECT_EQ(kt::readFile(dir / "stdin.pcx"), kt::readFile(dir / "pic.pcx"));
}

}  // namespace
