// Option P: the drawn window as an indexed PNG, the same picture as the PCX file of the same
// command line without P, read back through netpbm.
#include <gtest/gtest.h>

#include <map>

#include "support/files.h"
#include "support/metafile.h"
#include "support/ppm.h"
#include "support/run.h"
#include "tests/rastel/pcxread.h"
#include "tests/rastel/rastelrun.h"

namespace {

/// Sixteen filled squares, one in each colour index, and black lines across them. With
/// `picture`, the metafile is whole as ISO 8632 wants it: its 16-bit colour indexes named
/// (Colour Index Precision), a VDC Extent and a picture (elements the default drawing skips).
std::string allColours(bool picture = false) {
  kt::CgmBytes m;
  m.begin();
  if (picture) {
    m.element(108, {16});
    m.header(3, 1).word(0);  // Begin Picture, no name
    m.element(206, {0, 0, 1000, 1000});
    m.header(4, 0);
  }
  m.element(522, {1});
  for (int i = 0; i < 16; ++i) {
    int x = (i % 4) * 250, y = (i / 4) * 250;
    m.element(523, {i});
    m.points(407, {x, y, x + 240, y, x + 240, y + 240, x, y + 240});
  }
  m.points(401, {0, 0, 990, 990});
  if (picture) m.header(5, 0);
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

/// The number of distinct colours of a picture.
size_t histogramSize(const kt::Ppm& image) {
  std::map<uint32_t, int> seen;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) ++seen[image.at(x, y)];
  }
  return seen.size();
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
  EXPECT_NE(r.err.find("missing/pic.png: No such file or directory"), std::string::npos) << r.err;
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

// -T alone writes a 24-bit PCX file, -T -P a 24-bit PNG file: the same picture.
TEST(TrueColourFiles, PcxAndPngHoldTheSamePicture) {
  kt::TempDir a, b;
  kt::writeFile(a / "pic.cgm", allColours(true));
  kt::writeFile(b / "pic.cgm", allColours(true));
  ASSERT_EQ(kt::rastelIn(a, {"-T", "pic.cgm"}).exitCode, 0);
  ASSERT_EQ(kt::rastelIn(b, {"-t", "-p", "pic.cgm"}).exitCode, 0);
  const std::string pcx = kt::readFile(a / "pic.pcx"), png = kt::readFile(b / "pic.png");
  ASSERT_GT(pcx.size(), 128u);
  EXPECT_EQ(kt::bytes({10, 5, 1, 8}), pcx.substr(0, 4));
  EXPECT_EQ(pcx[65], 3);  // planes
  ASSERT_GT(png.size(), 26u);
  EXPECT_EQ(png[24], 8);
  EXPECT_EQ(png[25], 2);  // truecolour
  kt::Ppm fromPcx = kt::netpbm("pcxtoppm", a / "pic.pcx"),
          fromPng = kt::netpbm("pngtopnm", b / "pic.png");
  ASSERT_GT(fromPcx.width, 0);
  EXPECT_EQ(fromPcx.width, fromPng.width);
  EXPECT_EQ(fromPcx.height, fromPng.height);
  EXPECT_TRUE(fromPcx.rgb == fromPng.rgb);
  EXPECT_GE(histogramSize(fromPng), 16u);  // the squares' colours, not one flat colour
  EXPECT_FALSE(kt::exists(a / "pic.png"));
  EXPECT_FALSE(kt::exists(b / "pic.pcx"));
}

TEST(TrueColourFiles, UnwritableFileIsAFailure) {
  for (const char* option : {"-T", "-TP"}) {
    kt::TempDir dir;
    kt::writeFile(dir / "pic.cgm", allColours());
    kt::RunResult r = kt::rastelIn(dir, {option, "pic.cgm", "missing/"});
    EXPECT_EQ(r.exitCode, 1) << option;
    EXPECT_FALSE(kt::exists(dir / "missing")) << option;
  }
}

// The suite's own clip art, as it comes and as converted for a direct-colour target: its
// words are all 16 bits, colour indexes and colour values included, with no precision
// elements. Drawn truly it shows the colours of its colour table, not one flat colour.
TEST(TrueColourFiles, SuiteClipArtShowsItsColours) {
  kt::TempDir dir;
  kt::writeFile(dir / "pic.cgm", kt::readFile(kt::source("samples/harbour.cgm")));
  kt::RunOptions programs;  // this build's programs, not those of another build
  programs.env = {std::string("KELVANE_BIN=") + KELVANE_BIN_DIR};
  kt::RunResult converted =
      kt::run({kt::source("scripts/convert"), dir / "pic.cgm", "04", dir / "pic04.cgm"}, programs);
  ASSERT_EQ(converted.exitCode, 0) << converted.err;
  for (const char* name : {"pic", "pic04"}) {
    ASSERT_EQ(kt::rastelIn(dir, {"-T", "-P", std::string(name) + ".cgm"}).exitCode, 0);
    kt::Ppm png = kt::netpbm("pngtopnm", dir / (std::string(name) + ".png"));
    EXPECT_GE(histogramSize(png), 8u) << name;
  }
}

}  // namespace
