// The window in memory (for PNG output): the same header and pixels as the file.
#include <gtest/gtest.h>

#include "pcx_helpers.h"

namespace {

// Each bar is 18 pixels wide with a gap of 2, and ends 5 rows lower than the one before, so
// shifted columns or rows change the picture. The last bar ends at column 317 and row 195, which
// still fits a 320 by 200 screen. Colour numbers wrap where the mode has fewer than 16.
void drawBars() {
  const int colours = bgi::getmaxcolor() + 1;
  for (int c = 0; c < 16; ++c) {
    bgi::setfillstyle(1, c % colours);
    bgi::bar(20 * c, 10, 20 * c + 17, 120 + 5 * c);
  }
}

class WindowPicture : public testing::TestWithParam<pt::TypeMode> {};

// Writes the same window to a file and to memory, then compares the headers byte by byte and the
// pixels with the screen. The window starts off a byte boundary and runs past the displays, so
// rounding and clipping take part: type 7 gives columns 8 to 639 and rows 3 to 479, a picture of
// 632 by 477.
TEST_P(WindowPicture, HeaderAndPixelsOfTheFile) {
  const pt::TypeMode t = GetParam();
  kt::TempDir dir;
  const std::string path = dir / "p.pcx";
  ASSERT_TRUE(pt::open(t.driver, t.mode));
  drawBars();
  ASSERT_EQ(pcx::GXSETDISPLAY(t.type), pcx::kSuccess);
  ASSERT_EQ(pcx::GXMODECHECK(0), pcx::kSuccess);
  ASSERT_EQ(pcx::PCXDISPLAYFILE(path.c_str(), 13, 3, 700, 600, 0), pcx::kSuccess);
  pcx::PCXPICTURE picture;
  ASSERT_EQ(pcx::PCXDISPLAYPICTURE(13, 3, 700, 600, 0, &picture), pcx::kSuccess);

  const std::vector<uint8_t> file = pt::fileBytes(path);
  const auto head = pcx::headerBytes(picture.header);
  ASSERT_GE(file.size(), head.size());
  EXPECT_TRUE(std::equal(head.begin(), head.end(), file.begin()));
  const pcx::PCXHEADER& h = picture.header;
  ASSERT_EQ(picture.width, h.x2 - h.x1 + 1);
  ASSERT_EQ(picture.height, h.y2 - h.y1 + 1);
  ASSERT_EQ(picture.values.size(), static_cast<size_t>(picture.width * picture.height));

  const bgi::Screen& s = bgi::screen();
  // Keeps the bits the format can store: 1 bit in 4 planes gives 15, 2 bits in 1 plane gives 3,
  // and 1 bit in 1 plane gives 1.
  const int mask = (1 << (h.bitpx * h.nplanes)) - 1;
  long wrong = 0;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const int sx = h.x1 + x, sy = h.y1 + y;
      // Type 4 has 350 lines but is drawn on a 200-line screen; the rows below the raster must
      // read as 0.
      const int colour = sy < s.height ? s.pixels[sy * s.width + sx] & mask : 0;
      wrong += picture.values[static_cast<size_t>(y * picture.width + x)] != colour;
    }
  }
  EXPECT_EQ(wrong, 0);
  bgi::closegraph();
}

INSTANTIATE_TEST_SUITE_P(Pcx, WindowPicture, testing::ValuesIn(pt::typeModes()),
                         [](const auto& p) { return "type" + std::to_string(p.param.type); });

TEST(WindowPictureErrors, AsTheFileWriter) {
  ASSERT_TRUE(pt::open(9, 2));
  ASSERT_EQ(pcx::GXSETDISPLAY(7), pcx::kSuccess);
  ASSERT_EQ(pcx::GXMODECHECK(1), pcx::kSuccess);
  pcx::PCXPICTURE picture;
  EXPECT_EQ(pcx::PCXDISPLAYPICTURE(-1, 0, 10, 10, 0, &picture), pcx::kBadWindow);
  EXPECT_EQ(pcx::PCXDISPLAYPICTURE(0, 480, 10, 500, 0, &picture), pcx::kBadWindow);
  EXPECT_EQ(pcx::PCXDISPLAYPICTURE(0, 0, 10, 10, 1, &picture), pcx::kBadPage);
  // Type 5 does not match the open screen, and with the check on that is an error.
  ASSERT_EQ(pcx::GXSETDISPLAY(5), pcx::kSuccess);
  EXPECT_EQ(pcx::PCXDISPLAYPICTURE(0, 0, 10, 10, 0, &picture), pcx::kWrongMode);
  // None of the failed calls may leave pixels behind.
  EXPECT_TRUE(picture.values.empty());
  bgi::closegraph();
}

TEST(WindowPictureErrors, PaletteAsTheFile) {
  kt::TempDir dir;
  const std::string path = dir / "e.pcx";
  ASSERT_TRUE(pt::open(3, 1));
  ASSERT_EQ(pcx::GXSETDISPLAY(5), pcx::kSuccess);
  // The mode check is not set in this test; the screen matches type 5, so the write passes either
  // way.
  ASSERT_EQ(pcx::PCXDISPLAYFILE(path.c_str(), 0, 0, 100, 100, 0), pcx::kSuccess);
  const unsigned char pal[17] = {0x07, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x00, 0x38,
                                 0x31, 0x3A, 0x3B, 0x34, 0x27, 0x3E, 0x3F, 0x00};
  ASSERT_EQ(pcx::PCXSETFILEPALETTE(5, path.c_str(), pal), pcx::kSuccess);
  pcx::PCXPICTURE picture;
  // The picture is taken afresh from the screen, so its map owes nothing to the file's new palette
  // until PCXSETPICTUREPALETTE applies the same values.
  ASSERT_EQ(pcx::PCXDISPLAYPICTURE(0, 0, 100, 100, 0, &picture), pcx::kSuccess);
  ASSERT_EQ(pcx::PCXSETPICTUREPALETTE(5, &picture, pal), pcx::kSuccess);
  EXPECT_EQ(std::vector<int>(picture.header.clrma, picture.header.clrma + 48), pt::fileMap(path));
  EXPECT_EQ(pcx::PCXSETPICTUREPALETTE(2, &picture, pal), pcx::kBadDisplay);
  bgi::closegraph();
}

}  // namespace
