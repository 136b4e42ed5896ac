// The shortcuts of the true rendering draw the pixels that the plain way draws: each case
// drawn both ways and compared byte for byte.
#include <gtest/gtest.h>

#include "truecgm.h"

namespace {

using namespace kt;

struct HatchCase {
  const char* name;
  int longerSide;    ///< option S; 0 for the adapter screen
  std::string body;  ///< the picture body
};

/// A hatched area of `style` in colour `colour`.
std::string hatched(int style, int colour, const std::vector<int>& xy) {
  return el(522, w(3)) + el(524, w(style)) + el(523, b(colour)) + el(407, pts(xy));
}

TEST(TrueShortcuts, SamePixelsAsThePlainWay) {
  // Hatched areas wider than a hatch tile, so that the widened tile draws them: boxes whole
  // and cut, slanted edges, every style, one picture wide and at 2 units a pixel, where the
  // tile is 16 pixels and its lines anti-aliased; areas over areas, so that the colours
  // beneath show through.
  std::string wide = el(522, w(1)) + el(523, b(3)) + el(407, pts({0, 0, 640, 0, 640, 480, 0, 480}));
  std::string slanted;
  for (int style = 1; style <= 6; ++style) {
    int x = 20 + 100 * (style - 1);
    slanted += hatched(style, style + 1, {x, 20, x + 93, 57, x + 71, 461, x + 3, 300});
  }
  std::string boxes = hatched(5, 2, {0, 0, 640, 0, 640, 190, 0, 190}) +
                      hatched(1, 4, {13, 201, 629, 201, 629, 479, 13, 479}) +
                      hatched(6, 1, {-50, -50, 700, -50, 700, 530, -50, 530});
  // Small areas, hatched through a mask of their box: one across the left side, one whose
  // corners fall between pixels at 1.5 units a pixel.
  std::string small =
      hatched(3, 5, {-20, 100, 40, 120, 10, 160}) + hatched(6, 2, {301, 303, 377, 351, 333, 399});
  const HatchCase cases[] = {
      {"slanted areas of each style", 0, wide + slanted},
      {"small areas", 0, wide + small},
      {"at 1.5 units a pixel", 960, wide + small + slanted},
      {"boxes across the picture", 0, wide + boxes},
      {"at 2 units a pixel", 1280, wide + slanted + boxes},
      {"at 3 units a pixel", 1920, slanted},
  };
  for (const HatchCase& c : cases) {
    rastel::truecolour::WalkSetup setup;
    setup.longerSide = c.longerSide;
    setup.plain = true;
    TrueRun plain = drawBytes(metafile({c.body}), nullptr, nullptr, setup);
    setup.plain = false;
    TrueRun fast = drawBytes(metafile({c.body}), nullptr, nullptr, setup);
    ASSERT_EQ(plain.pictures.size(), 1u) << c.name;
    ASSERT_EQ(fast.pictures.size(), 1u) << c.name;
    EXPECT_GT(fast.inked(), 1000) << c.name;
    EXPECT_EQ(fast.pictures[0].width, plain.pictures[0].width) << c.name;
    EXPECT_TRUE(fast.pictures[0].rgb == plain.pictures[0].rgb) << c.name;
  }
}

}  // namespace
