// Files read back by an independent PCX reader, netpbm's pcxtoppm.
#include <gtest/gtest.h>

#include <sstream>

#include "pcx_helpers.h"
#include "support/run.h"

namespace {

// A picture that cannot be parsed is returned as 0 by 0 with no pixels, which fails the size
// checks.
struct Image {
  int width = 0, height = 0;
  std::string rgb;  // 3 bytes a pixel
};

// Parses a binary PPM (P6, maxval 255).
Image parsePpm(const std::string& ppm) {
  std::istringstream in(ppm);
  std::string magic;
  int maxval = 0;
  Image img;
  in >> magic >> img.width >> img.height >> maxval;
  // Skips the single white space after the maximum value. The rest is read raw, because a pixel
  // byte may itself look like white space: colour 2 has red 32, the code of a blank.
  in.get();
  if (magic != "P6" || maxval != 255) return {};
  img.rgb.assign(std::istreambuf_iterator<char>(in), {});
  return img;
}

// A picture that uses every colour: bars of each colour number, a filled polygon and lines.
void drawTestPicture() {
  // Wraps the colour numbers, so that the bars stay valid in modes with 2 or 4 colours.
  const int colours = bgi::getmaxcolor() + 1;
  for (int c = 0; c < 16; ++c) {
    bgi::setfillstyle(1, c % colours);
    bgi::bar(20 * c, 10, 20 * c + 17, 120);
  }
  bgi::setcolor(1);
  bgi::setfillstyle(1, colours - 1);
  const int tri[] = {5, 190, 300, 130, 600, 470};
  bgi::fillpoly(3, tri);
  bgi::setlinestyle(0, 0, 3);
  // Two diagonals joined by the bottom row of a 480-line screen; on lower screens part of this
  // falls outside.
  const int zig[] = {0, 0, 639, 479, 0, 479, 639, 0};
  bgi::drawpoly(4, zig);
}

class Readback : public testing::TestWithParam<pt::TypeMode> {};

// The window is rounded on the left and clipped on the right and bottom before it is written, so
// the expected size comes from the file's header and not from the numbers asked for.
TEST_P(Readback, SizeAndPixelsAsDrawn) {
  const pt::TypeMode t = GetParam();
  kt::TempDir dir;
  const std::string path = dir / "r.pcx";
  ASSERT_TRUE(pt::open(t.driver, t.mode));
  drawTestPicture();
  ASSERT_EQ(pcx::GXSETDISPLAY(t.type), pcx::kSuccess);
  ASSERT_EQ(pcx::GXMODECHECK(0), pcx::kSuccess);
  ASSERT_EQ(pcx::PCXDISPLAYFILE(path.c_str(), 13, 3, 700, 600, 0), pcx::kSuccess);

  // Give every pixel value a colour of its own, so that the reader's output names it.
  pcx::PCXHEADER h;
  ASSERT_EQ(pcx::PCXGETFILEHEADER(path.c_str(), &h), pcx::kSuccess);
  // Colour 5 becomes 80, 175, 105. The largest value is 255, so nothing overflows a byte.
  for (int i = 0; i < 16; ++i) {
    h.clrma[3 * i] = static_cast<uint8_t>(16 * i);
    h.clrma[3 * i + 1] = static_cast<uint8_t>(255 - 16 * i);
    h.clrma[3 * i + 2] = static_cast<uint8_t>(100 + i);
  }
  ASSERT_EQ(pcx::PCXSETFILEHEADER(path.c_str(), &h), pcx::kSuccess);

  // The test depends on netpbm being installed at this path.
  const kt::RunResult r = kt::run({"/usr/bin/pcxtoppm", path});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const Image img = parsePpm(r.out);
  EXPECT_EQ(img.width, h.x2 - h.x1 + 1);
  EXPECT_EQ(img.height, h.y2 - h.y1 + 1);
  // The loop below indexes rgb by width and height, so a short picture has to stop the test here.
  ASSERT_EQ(img.rgb.size(), static_cast<size_t>(img.width) * img.height * 3);

  const bgi::Screen& s = bgi::screen();
  const int mask = (1 << (h.bitpx * h.nplanes)) - 1;
  long wrong = 0;
  for (int y = 0; y < img.height; ++y) {
    for (int x = 0; x < img.width; ++x) {
      const int sx = h.x1 + x, sy = h.y1 + y;
      // Pixels are cut to the bits the file stores, and rows below the raster count as 0.
      const int colour = sy < s.height ? s.pixels[sy * s.width + sx] & mask : 0;
      const size_t at = (static_cast<size_t>(y) * img.width + x) * 3;
      // The casts matter where char is signed: red 240 for colour 15 would otherwise compare as a
      // negative number.
      wrong += static_cast<uint8_t>(img.rgb[at]) != 16 * colour ||
               static_cast<uint8_t>(img.rgb[at + 2]) != 100 + colour;
    }
  }
  EXPECT_EQ(wrong, 0);
}

INSTANTIATE_TEST_SUITE_P(Pcx, Readback, testing::ValuesIn(pt::typeModes()),
                         [](const auto& p) { return "type" + std::to_string(p.param.type); });

}  // namespace
