/*
 * Checks how a colour number becomes a visible colour in the EGA, VGA and CGA modes. In 16-colour
 * modes the number picks a palette entry holding a six-bit hardware value; on VGA that value in
 * turn selects a colour register. CGA modes instead use a background, a palette number and an
 * intensity flag. Tests change these through setbkcolor and setpalette, then look at the stored
 * fields and at the result of shownColour. Each test opens its mode first to get the default
 * palette.
 */
#include <gtest/gtest.h>

#include <array>

#include "screen_helpers.h"

namespace {

// Being outside namespace bgi, it is not found by argument lookup from inside EXPECT_EQ, so the
// tests compare within EXPECT_TRUE.
bool operator==(bgi::Rgb a, bgi::Rgb b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

// Widens the three bytes to int so that a failed comparison prints numbers and not characters.
// Levels run from 0 to 63.
std::array<int, 3> reg(int value) {
  const uint8_t* r = bgi::screen().vgaRegisters[value];
  return {r[0], r[1], r[2]};
}

TEST(Palette, SixteenColourModesStartWithTheHardwareDefaults) {
  const std::array<uint8_t, 16> expected{0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x14, 0x07,
                                         0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F};
  for (auto [driver, mode] : {std::pair{3, 1}, {4, 0}, {9, 2}}) {
    ASSERT_TRUE(gt::open(driver, mode));
    for (int c = 0; c < 16; ++c) EXPECT_EQ(bgi::screen().palette[c], expected[c]) << c;
  }
}

TEST(Palette, VgaColourRegistersAreTheEgaCompatibleSet) {
  ASSERT_TRUE(gt::open(9, 2));
  EXPECT_EQ(reg(0x00), (std::array<int, 3>{0, 0, 0}));
  EXPECT_EQ(reg(0x07), (std::array<int, 3>{42, 42, 42}));
  // In the six-bit value, bits 0 to 2 give blue, green and red two thirds of full level, and bits
  // 3 to 5 add one third in the same order. 0x14 has bits 2 and 4 set: red 42, green 21, blue 0.
  EXPECT_EQ(reg(0x14), (std::array<int, 3>{42, 21, 0}));
  EXPECT_EQ(reg(0x38), (std::array<int, 3>{21, 21, 21}));
  EXPECT_EQ(reg(0x27), (std::array<int, 3>{63, 42, 42}));
  EXPECT_EQ(reg(0x3F), (std::array<int, 3>{63, 63, 63}));
}

TEST(Palette, BackgroundTakesTheHardwareValueOfTheColour) {
  ASSERT_TRUE(gt::open(3, 1));
  bgi::setbkcolor(7);
  EXPECT_EQ(bgi::screen().palette[0], 0x07);
  EXPECT_TRUE(bgi::shownColour(0) == (bgi::Rgb{0xAA, 0xAA, 0xAA}));
  bgi::setpalette(7, 0);
  // 52 is 0x34, with both red bits and the weaker green bit set, so the shown colour is FF, 55,
  // 00.
  bgi::setpalette(12, 52);
  EXPECT_TRUE(bgi::shownColour(7) == (bgi::Rgb{0, 0, 0}));
  EXPECT_TRUE(bgi::shownColour(12) == (bgi::Rgb{0xFF, 0x55, 0x00}));
  EXPECT_TRUE(bgi::shownColour(6) == (bgi::Rgb{0xAA, 0x55, 0x00}));
  EXPECT_EQ(bgi::graphresult(), bgi::kOk);
}

TEST(Palette, VgaShowsTheSelectedRegister) {
  ASSERT_TRUE(gt::open(9, 2));
  bgi::setbkcolor(7);
  // Registers hold levels up to 63 while shown colours go up to 255: 42 * 255 / 63 = 170.
  EXPECT_TRUE(bgi::shownColour(0) == (bgi::Rgb{170, 170, 170}));
  EXPECT_TRUE(bgi::shownColour(15) == (bgi::Rgb{255, 255, 255}));
  // 22 wraps to colour 6, whose entry 0x14 gives brown.
  EXPECT_TRUE(bgi::shownColour(16 + 6) == (bgi::Rgb{170, 85, 0})) << "colour numbers wrap";
}

struct BadPalette {
  int driver, mode, colornum, color;
};

std::ostream& operator<<(std::ostream& os, const BadPalette& c) {
  return os << "driver " << c.driver << " setpalette " << c.colornum << "," << c.color;
}

class RejectedPalette : public testing::TestWithParam<BadPalette> {};

TEST_P(RejectedPalette, IsAnErrorAndChangesNothing) {
  const BadPalette c = GetParam();
  ASSERT_TRUE(gt::open(c.driver, c.mode));
  // Has to be a copy: a reference would follow the live screen, and the comparison below could
  // never fail.
  const bgi::Screen before = bgi::screen();
  bgi::setpalette(c.colornum, c.color);
  EXPECT_EQ(bgi::graphresult(), bgi::kError);
  EXPECT_TRUE(std::equal(before.palette, before.palette + 16, bgi::screen().palette));
  EXPECT_EQ(before.cgaBackground, bgi::screen().cgaBackground);
}

// In 16-colour modes the entry must be 0 to 15 and 64 is past the six-bit range. For CGA, entries
// 1 and 7 are refused, and so is background 16, although entry 0 itself can be set.
INSTANTIATE_TEST_SUITE_P(Palette, RejectedPalette,
                         testing::Values(BadPalette{9, 2, 16, 0}, BadPalette{9, 2, -1, 0},
                                         BadPalette{3, 1, 3, 64}, BadPalette{1, 2, 7, 6},
                                         BadPalette{1, 2, 1, 2}, BadPalette{1, 2, 0, 16}));

struct CgaCase {
  int mode, palette, intensity;
  bgi::Rgb c1, c3;
};

std::ostream& operator<<(std::ostream& os, const CgaCase& c) { return os << "mode " << c.mode; }

class CgaRegister : public testing::TestWithParam<CgaCase> {};

TEST_P(CgaRegister, ModeSetsPaletteAndIntensity) {
  const CgaCase c = GetParam();
  ASSERT_TRUE(gt::open(1, c.mode));
  const bgi::Screen& s = bgi::screen();
  EXPECT_EQ(s.cgaBackground, 0);
  EXPECT_EQ(s.cgaPalette, c.palette);
  EXPECT_EQ(s.cgaIntensity, c.intensity);
  EXPECT_TRUE(bgi::shownColour(0) == (bgi::Rgb{0, 0, 0}));
  EXPECT_TRUE(bgi::shownColour(1) == c.c1);
  EXPECT_TRUE(bgi::shownColour(3) == c.c3);
}

// Odd modes use palette 1, and modes 0 and 1 are the intense ones. Intensity lifts 00 to 55 and AA
// to FF, except that brown AA, 55, 00 turns into yellow FF, FF, 55.
INSTANTIATE_TEST_SUITE_P(Palette, CgaRegister,
                         testing::Values(CgaCase{0, 0, 1, {0x55, 0xFF, 0x55}, {0xFF, 0xFF, 0x55}},
                                         CgaCase{1, 1, 1, {0x55, 0xFF, 0xFF}, {0xFF, 0xFF, 0xFF}},
                                         CgaCase{2, 0, 0, {0x00, 0xAA, 0x00}, {0xAA, 0x55, 0x00}},
                                         CgaCase{3, 1, 0, {0x00, 0xAA, 0xAA}, {0xAA, 0xAA, 0xAA}}));

TEST(Palette, CgaBackgroundIsInTheColourRegister) {
  ASSERT_TRUE(gt::open(1, 2));
  bgi::setbkcolor(7);
  EXPECT_EQ(bgi::screen().cgaBackground, 7);
  EXPECT_TRUE(bgi::shownColour(0) == (bgi::Rgb{0xAA, 0xAA, 0xAA}));
  // On CGA, setting entry 0 writes the same field as setbkcolor, with the plain colour number.
  bgi::setpalette(0, 1);
  EXPECT_EQ(bgi::screen().cgaBackground, 1);
  EXPECT_EQ(bgi::graphresult(), bgi::kOk);
}

TEST(Palette, TwoColourCgaIsBlackAndWhite) {
  ASSERT_TRUE(gt::open(1, 4));
  EXPECT_TRUE(bgi::shownColour(0) == (bgi::Rgb{0, 0, 0}));
  EXPECT_TRUE(bgi::shownColour(1) == (bgi::Rgb{0xFF, 0xFF, 0xFF}));
}

}  // namespace
