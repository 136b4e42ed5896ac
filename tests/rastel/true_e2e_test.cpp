// The real rastel with option T on real files: one image a picture, PCX or PNG, the size the
// screen setup gives, and the statuses of files it cannot draw whole.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "support/files.h"
#include "support/ppm.h"
#include "tests/rastel/rastelrun.h"
#include "truecgm.h"

namespace {

using namespace kt;

/// Two pictures: a red page, then a blue rectangle on white.
std::string twoPictures() {
  return metafile({el(522, w(1)) + el(523, b(2)) + el(411, pts({0, 0, 640, 480})),
                   el(522, w(1)) + el(523, b(4)) + el(411, pts({100, 100, 200, 200}))});
}

TEST(TrueE2e, PicturesAsPcxAndPng) {
  struct Case {
    std::vector<std::string> options;
    const char* tool;
    std::string first, second;
  };
  const Case cases[] = {
      {{"-T"}, "pcxtoppm", "two.pcx", "two-2.pcx"},
      {{"-t", "-p"}, "pngtopnm", "two.png", "two-2.png"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    writeFile(dir / "two.cgm", twoPictures());
    std::vector<std::string> args = c.options;
    args.push_back("two.cgm");
    RunResult r = rastelIn(dir, args);
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
    Ppm first = netpbm(c.tool, dir / c.first), second = netpbm(c.tool, dir / c.second);
    ASSERT_EQ(first.width, 640) << c.first;
    EXPECT_EQ(first.height, 480);
    EXPECT_EQ(first.at(5, 5), 0xFF0000u);
    ASSERT_EQ(second.width, 640) << c.second;
    EXPECT_EQ(second.at(150, 330), 0x0000FFu);
    EXPECT_EQ(second.at(5, 5), 0xFFFFFFu);
  }
}

TEST(TrueE2e, SizeFromScreenSetup) {
  struct Case {
    std::vector<std::string> options;
    int width, height;
  };
  const Case cases[] = {
      {{"-T", "-W", "319", "-H", "199"}, 320, 200},
      {{"-T", "-W", "5000"}, 640, 480},
      {{"-T", "-Z", "3"}, 640, 350},
  };
  for (const Case& c : cases) {
    TempDir dir;
    writeFile(dir / "one.cgm", metafile({""}));
    std::vector<std::string> args = c.options;
    args.push_back("one.cgm");
    ASSERT_EQ(rastelIn(dir, args).exitCode, 0);
    Ppm image = netpbm("pcxtoppm", dir / "one.pcx");
    EXPECT_EQ(image.width, c.width);
    EXPECT_EQ(image.height, c.height);
  }
}

TEST(TrueE2e, Statuses) {
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::string> out;  ///< texts the standard output holds
    bool picture;
    int exitCode;  ///< 1 when the metafile was not drawn whole
  };
  // A partitioned element, which the default drawing refuses, is joined and drawn.
  std::string parted =
      w(0x4000 | (1 << 5) | 31) + w(0x8000 | 4) + pts({100, 100}) + w(4) + pts({300, 100});
  // The precision line names the element refused and the values read for its kind.
  auto refused = [](const std::string& what) {
    return std::vector<std::string>{
        "status = -1003\n", "rastel: CGM file \"m.cgm\" uses " + what + "; drawn up to there.\n\r"};
  };
  const Case cases[] = {
      {"partitioned", metafile({parted}), {}, true, 0},
      {"integer precision 32", metafile({""}, el(104, w(32))),
       refused("an Integer Precision other than 8 or 16 bits"), false, 1},
      {"vdc integer precision 8", metafile({""}, el(301, w(8))),
       refused("a VDC Integer Precision other than 16 or 32 bits"), false, 1},
      {"vdc integer precision 32 read", metafile({""}, el(301, w(32))), {}, true, 0},
      {"real precision fixed 8+8", metafile({""}, el(105, w(1) + w(8) + w(8))),
       refused("a Real Precision other than fixed point 16+16 or 32+32 or IEEE 32 or 64 bits"),
       false, 1},
      {"cut short", str(1, "t") + str(3, "p") + header(4, 0), {"status = -1002\n"}, true, 1},
      {"not a metafile", header(2, 0), {"status = -1001\n"}, false, 1},
      {"missing", "", {"status = -1000\n"}, false, 1},
  };
  for (const Case& c : cases) {
    TempDir dir;
    if (!c.bytes.empty()) writeFile(dir / "m.cgm", c.bytes);
    RunResult r = rastelIn(dir, {"-T", "m.cgm", "./"});
    EXPECT_EQ(r.exitCode, c.exitCode) << c.name;
    for (const std::string& text : c.out) {
      EXPECT_NE(r.out.find(text), std::string::npos) << c.name << r.out;
    }
    EXPECT_EQ(exists(dir / "m.pcx"), c.picture) << c.name;
  }
}

/// A picture: Begin Picture, its descriptor elements, the body, End Picture.
std::string picture(const std::string& descriptor, const std::string& body) {
  return str(3, "p") + descriptor + header(4, 0) + body + header(5, 0);
}

TEST(TrueE2e, EveryPictureDrawsAsAlone) {
  // The first picture sets an attribute (or leaves a computed one); the second and third
  // draw a probe, whose files must be those of the probe drawn from a metafile of its own
  // with the same descriptor.
  std::string extent = el(206, pts({0, 0, 640, 480}));
  std::string square = el(407, pts({100, 100, 300, 100, 300, 300, 100, 300}));
  std::string line = el(401, pts({50, 50, 600, 50}));
  std::string text = el(404, pts({100, 200}) + w(1) + b(5) + "Hello");
  auto wide = [](const std::vector<int>& values) {
    std::string s;
    for (int v : values) s += w(v >> 16) + w(v & 0xFFFF);
    return s;
  };
  struct Case {
    const char* name;
    std::string descriptor, first, probe;
  };
  const Case cases[] = {
      {"interior style", "", picture(extent, el(522, w(1))), picture(extent, square)},
      {"fill colour", "", picture(extent, el(523, b(2))), picture(extent, el(522, w(1)) + square)},
      {"background colour", "", picture(extent + el(207, b(255) + b(0) + b(0)), ""),
       picture(extent, line)},
      {"colour table", "", picture(extent, el(534, b(1) + b(255) + b(0) + b(255))),
       picture(extent, line)},
      {"clip rectangle", "", picture(extent, el(305, pts({0, 0, 100, 100}))),
       picture(extent, line)},
      {"clip indicator", "", picture(extent, el(306, w(0))),
       picture(extent, el(305, pts({0, 0, 200, 480})) + line)},
      {"edge visibility", "", picture(extent, el(530, w(1))),
       picture(extent, el(522, w(1)) + el(523, b(4)) + square)},
      {"character height", "", picture(extent, el(515, w(60))), picture(extent, text)},
      {"character height of the extent", "", picture(el(206, pts({0, 0, 6400, 4800})), ""),
       picture(extent, text)},
      {"vdc integer precision", "", picture(extent, el(301, w(32))), picture(extent, line)},
      {"extent of the points", "", picture("", el(411, pts({1000, 1000, 2000, 2000}))),
       picture("", el(522, w(1)) + el(411, pts({0, 0, 100, 100})))},
      // The defaults are the descriptor's and Metafile Defaults Replacement's.
      {"replaced interior", el(112, el(522, w(1)) + el(523, b(3))),
       picture(extent, el(522, w(0)) + el(523, b(2))), picture(extent, square)},
      {"replaced vdc integer precision", el(112, el(301, w(32))),
       picture(el(206, wide({0, 0, 640, 480})), el(301, w(16))),
       picture(el(206, wide({0, 0, 640, 480})), el(401, wide({50, 50, 600, 50})))},
  };
  for (const Case& c : cases) {
    TempDir dir;
    std::string begin = str(1, "t") + c.descriptor, end = header(2, 0);
    writeFile(dir / "leak.cgm", begin + c.first + c.probe + c.probe + end);
    writeFile(dir / "alone.cgm", begin + c.probe + end);
    RunResult r = rastelIn(dir, {"-T", "leak.cgm", "alone.cgm"});
    ASSERT_EQ(r.exitCode, 0) << c.name << r.out << r.err;
    std::string alone = readFile(dir / "alone.pcx");
    // Compared whole, not printed: a picture file is hundreds of kilobytes.
    EXPECT_TRUE(readFile(dir / "leak-2.pcx") == alone) << c.name << ": picture 2";
    EXPECT_TRUE(readFile(dir / "leak-3.pcx") == alone) << c.name << ": picture 3";
  }
}

TEST(TrueE2e, WriteFailure) {
  // A target folder that does not exist: the message, no file, exit code 1.
  TempDir dir;
  writeFile(dir / "one.cgm", metafile({""}));
  for (const char* png : {"", "-P"}) {
    std::vector<std::string> args = {"-T", "one.cgm", "missing/"};
    if (*png != 0) args.insert(args.begin(), png);
    RunResult r = rastelIn(dir, args);
    EXPECT_EQ(r.exitCode, 1);
    std::string message =
        std::string(" : error -2 writing ") + (*png != 0 ? "PNG" : "PCX") + " file\n\r";
    EXPECT_NE(r.out.find(message), std::string::npos) << r.out;
  }
}

TEST(TrueE2e, NeverOverAnEarlierPicture) {
  // a/x.cgm and b/x.cgm both give x.pcx: the second is not written, the exit code is 1.
  TempDir dir;
  ASSERT_EQ(mkdir((dir / "a").c_str(), 0755), 0);
  ASSERT_EQ(mkdir((dir / "b").c_str(), 0755), 0);
  writeFile(dir / "a/x.cgm", twoPictures());
  writeFile(dir / "b/x.cgm", metafile({""}));
  RunResult r = rastelIn(dir, {"-T", "a/x.cgm", "b/x.cgm", "./"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.out.find(
                "\"./x.pcx\" holds the picture of an earlier metafile; \"b/x.cgm\" not processed."),
            std::string::npos)
      << r.out;
  Ppm first = netpbm("pcxtoppm", dir / "x.pcx");
  ASSERT_EQ(first.width, 640);
  EXPECT_EQ(first.at(5, 5), 0xFF0000u);
}

TEST(TrueE2e, NeverOverAMetafile) {
  // The second picture's name is a metafile of the run: it is kept and the exit code is 1.
  TempDir dir;
  writeFile(dir / "two.cgm", twoPictures());
  writeFile(dir / "two-2.pcx", twoPictures());
  RunResult r = rastelIn(dir, {"-T", "two.cgm", "two-2.pcx"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.out.find("\"two-2.pcx\" is a metafile of this run; not overwritten."),
            std::string::npos);
  EXPECT_EQ(readFile(dir / "two-2.pcx"), twoPictures());
}

}  // namespace
