// Option P: the drawn window as an indexed PNG, the same picture as the PCX file of the same
// command line without P, read back through netpbm.
#include <gtest/gtest.h>

#include <map>

#include "support/files.h"
#include "support/ppm.h"
#include "support/run.h"
#include "tests/rastel/cgmbytes.h"
#include "tests/rastel/pcxread.h"
#include "tests/rastel/rastelrun.h"

namespace {

/// Sixteen filled squares, one in each colour index, and black lines across them.
std::string allColours() {
  kt::CgmBytes m;
  m.begin();
  m.element(522, {1});
  for (int i = 0; i < 16; ++i) {
    int x = (i % 4) * 250, y = (i / 4) * 250;
    m.element(523, {i});
    m.points(407, {x, y, x + 240, y, x + 240, y + 240, x, y + 240});
  }
  m.points(401, {0, 0, 990, 990});
  m.end();
  return m.str();
}

/// The PCX of one run and the PNG of the same run with -P, in separate folders.
struct Pair {
  kt::Ppm pcx, png;
  kt::PcxImage pcxValues;
  bool pcxLeftByPng = true;
};

Pair runBoth(const std::vector<std::string>& opts, const std::string& metafile) {
  kt::TempDir a, b;
  Pair pair;
  for (const kt::TempDir* d : {&a, &b}) kt::writeFile(*d / "pic.cgm", metafile);
  std::vector<std::string> args = opts;
  args.push_back("pic.cgm");
  EXPECT_EQ(kt::rastelIn(a, args).exitCode, 0);
  args.insert(args.begin(), "-P");
  kt::RunResult r = kt::rastelIn(b, args);
  EXPECT_EQ(r.exitCode, 0) << r.out;
  pair.pcx = kt::netpbm("pcxtoppm", a / "pic.pcx");
  pair.pcxValues = kt::decodePcx(kt::readFile(a / "pic.pcx"));
  pair.png = kt::netpbm("pngtopnm", b / "pic.png");
  pair.pcxLeftByPng = kt::exists(b / "pic.pcx");
  std::string png = kt::readFile(b / "pic.png");
  EXPECT_GT(png.size(), 26u);
  if (png.size() > 26) {
    EXPECT_EQ(static_cast<uint8_t>(png[24]), 8);  // 8 bits an index
    EXPECT_EQ(static_cast<uint8_t>(png[25]), 3);  // palette
  }
  return pair;
}

using Opts = std::vector<std::string>;
const Opts kSamePixels[] = {{},      {"-B"},        {"-Z3"},      {"-Z3", "-B"},
                            {"-Z4"}, {"-Z4", "-b"}, {"-Z1", "-B"}};

TEST(PngOutput, SamePixelsAsThePcx) {
  for (const std::string& metafile :
       {allColours(), kt::readFile(kt::source("samples/harbour.cgm"))}) {
    for (const Opts& opts : kSamePixels) {
      std::string name = opts.empty() ? "VGA" : opts[0] + (opts.size() > 1 ? opts[1] : "");
      Pair p = runBoth(opts, metafile);
      ASSERT_GT(p.pcx.width, 0) << name;
      EXPECT_EQ(p.png.width, p.pcx.width) << name;
      EXPECT_EQ(p.png.height, p.pcx.height) << name;
      EXPECT_TRUE(p.png.rgb == p.pcx.rgb) << name;
      EXPECT_FALSE(p.pcxLeftByPng) << name;
    }
  }
}

// netpbm reads a CGA colour map as three plain triples; the PNG has the colours that the
// map's colour register names: background light grey (7), then palette 0 at low intensity,
// green, red and brown.
TEST(PngOutput, CgaColoursOfTheColourRegister) {
  const std::map<int, uint32_t> kCga = {{0, 0xAAAAAA}, {1, 0x00AA00}, {2, 0xAA0000}, {3, 0xAA5500}};
  Pair p = runBoth({"-Z1"}, allColours());
  ASSERT_TRUE(p.pcxValues.valid);
  ASSERT_EQ(p.png.width, p.pcxValues.x2 - p.pcxValues.x1 + 1);
  ASSERT_EQ(p.png.height, p.pcxValues.y2 - p.pcxValues.y1 + 1);
  std::map<uint32_t, int> seen;
  for (int y = 0; y < p.png.height; ++y) {
    for (int x = 0; x < p.png.width; ++x) {
      ASSERT_EQ(p.png.at(x, y), kCga.at(p.pcxValues.px[y][x])) << x << "," << y;
      ++seen[p.png.at(x, y)];
    }
  }
  EXPECT_EQ(seen.size(), 4u);
}

TEST(PngOutput, LowerCaseAndOtherOptions) {
  kt::TempDir dir;
  kt::writeFile(dir / "pic.cgm", allColours());
  kt::RunResult r = kt::rastelIn(dir, {"-pH", "200", "pic.cgm"});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.err, "");
  kt::Ppm png = kt::netpbm("pngtopnm", dir / "pic.png");
  EXPECT_EQ(png.height, 201);  // the window of a 200-pixel drawing area with its margin
  EXPECT_FALSE(kt::exists(dir / "pic.pcx"));
}

TEST(PngOutput, UnwritableFileIsAFailure) {
  kt::TempDir dir;
  kt::writeFile(dir / "pic.cgm", allColours());
  kt::RunResult r = kt::rastelIn(dir, {"-P", "pic.cgm", "missing/"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.out.find("error -2 writing PNG file"), std::string::npos) << r.out;
  EXPECT_FALSE(kt::exists(dir / "missing"));
}

TEST(PngOutput, NeverOverAMetafileOfTheRun) {
  kt::TempDir dir;
  kt::writeFile(dir / "pic.cgm", allColours());
  kt::writeFile(dir / "pic.png", allColours());
  kt::RunResult r = kt::rastelIn(dir, {"-P", "pic.cgm", "pic.png"});
  EXPECT_NE(r.out.find("\"pic.png\" is a metafile of this run; not overwritten."),
            std::string::npos)
      << r.out;
  EXPECT_EQ(kt::readFile(dir / "pic.png"), allColours());
}

}  // namespace
