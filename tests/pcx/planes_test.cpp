#include "platform/pcx/planes.h"

#include <gtest/gtest.h>

#include <ostream>
#include <random>

namespace {

using Bytes = std::vector<uint8_t>;

// A raster of the size with colours 0..15 across x = 0..15 of every row, the colours
// 3, 2, 1, 0 from x = 16 on, colour 15 in the last 8 columns and, when wide, at 320..327.
bgi::Screen raster(int width, int height) {
  bgi::Screen s;
  s.width = width;
  s.height = height;
  s.pixels.assign(static_cast<size_t>(width) * height, 0);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < 16; ++x) s.pixels[y * width + x] = static_cast<uint8_t>(x);
    for (int x = 16; x < 20; ++x) s.pixels[y * width + x] = static_cast<uint8_t>(19 - x);
    for (int x = width - 8; x < width; ++x) s.pixels[y * width + x] = 15;
    // Marks the columns just right of a 320-pixel display; the width test keeps a 320-wide raster
    // from being written past its row.
    for (int x = 320; x < 328 && width > 328; ++x) s.pixels[y * width + x] = 15;
  }
  return s;
}

struct PlaneCase {
  const char* name;
  // The width and height are those of the raster, which may differ from the display's.
  int type, width, height, plane, y, x;
  Bytes expected;
};

std::ostream& operator<<(std::ostream& os, const PlaneCase& c) { return os << c.name; }

class Planes : public testing::TestWithParam<PlaneCase> {};

TEST_P(Planes, AsVideoMemoryHoldsThem) {
  const PlaneCase& c = GetParam();
  const bgi::Screen s = raster(c.width, c.height);
  // The size of the buffer sets how many bytes are read, and the 99h filling shows up if a byte,
  // even a zero one, is not written.
  Bytes out(c.expected.size(), 0x99);
  pcx::readPlaneLine(s, *pcx::findDisplay(c.type), c.plane, c.y, c.x, out);
  EXPECT_EQ(out, c.expected);
}

// The leftmost pixel is the highest bit. In plane 0 colours 0 to 7 give 01010101b = 55h, and 3, 2,
// 1, 0 followed by zeros give A0h. At 2 bits a pixel 0, 1, 2, 3 pack to 00011011b = 1Bh.
INSTANTIATE_TEST_SUITE_P(
    Pcx, Planes,
    testing::Values(
        PlaneCase{"plane 0 is the lowest bit", 7, 640, 480, 0, 0, 0, {0x55, 0x55, 0xA0}},
        PlaneCase{"plane 1", 7, 640, 480, 1, 0, 0, {0x33, 0x33, 0xC0}},
        PlaneCase{"plane 2", 7, 640, 480, 2, 5, 0, {0x0F, 0x0F, 0x00}},
        PlaneCase{"plane 3", 7, 640, 480, 3, 479, 0, {0x00, 0xFF, 0x00}},
        PlaneCase{"from byte 1", 5, 640, 350, 3, 0, 8, {0xFF, 0x00}},
        PlaneCase{"2-colour: odd colours are 1", 6, 640, 480, 0, 0, 0, {0x55, 0x55}},
        PlaneCase{"CGA: 2 bits a pixel", 0, 320, 200, 0, 0, 0, {0x1B, 0x1B, 0x1B, 0x1B, 0xE4}},
        PlaneCase{"CGA takes the low two bits", 0, 320, 200, 0, 0, 4, {0x1B}},
        PlaneCase{"past the display's right edge", 7, 640, 480, 0, 0, 632, {0xFF, 0x00}},
        PlaneCase{"a wider raster beyond the display", 0, 640, 480, 0, 0, 316, {0x00, 0x00}},
        PlaneCase{"rows below the raster", 4, 640, 200, 0, 250, 0, {0x00, 0x00}}),
    [](const auto& p) { return "case" + std::to_string(p.index); });

// The lines of every plane at once (the gathering of eight and sixteen pixels) against the
// plain reading of one plane a pixel at a time: every display type, rasters narrower and
// wider than the display, window corners at every bit position and off the raster.
TEST(Planes, AllPlanesAtOnceMatchOnePlaneAtATime) {
  std::mt19937 random(26);
  for (int type : {0, 1, 3, 4, 5, 6, 7}) {
    const pcx::DisplayType& d = *pcx::findDisplay(type);
    for (int width : {d.width - 13, d.width, d.width + 40}) {
      bgi::Screen s;
      s.width = width;
      s.height = 3;
      s.pixels.resize(static_cast<size_t>(width) * s.height);
      // Runs of one colour and single pixels, as drawings have them.
      for (size_t i = 0; i < s.pixels.size(); ++i)
        s.pixels[i] =
            random() % 4 == 0 || i == 0 ? static_cast<uint8_t>(random() % 16) : s.pixels[i - 1];
      for (int x : {0, 1, 7, 8, 16, 23, 320, d.width - 16, d.width - 9, -8, -3}) {
        for (size_t bytes : {size_t{1}, size_t{2}, size_t{3}, size_t{40}, size_t{80}, size_t{81}}) {
          for (int y : {-1, 0, 2, 3}) {
            Bytes all(bytes * d.nplanes, 0x99);
            pcx::readPlaneLines(s, d, y, x, bytes, all);
            for (int p = 0; p < d.nplanes; ++p) {
              Bytes one(bytes, 0x99);
              pcx::readPlaneLine(s, d, p, y, x, one);
              EXPECT_EQ(Bytes(all.begin() + p * bytes, all.begin() + (p + 1) * bytes), one)
                  << "type " << type << ", width " << width << ", x " << x << ", " << bytes
                  << " bytes, y " << y << ", plane " << p;
            }
          }
        }
      }
    }
  }
}

}  // namespace
