/*
 * Draws bars and lines through the bgi calls and reads the raster back to compare it with expected
 * pixels. Drawing state such as colour, fill and line style is global, so the fixture opens a 640
 * x 200 mode with 16 colours before each of its tests. Pictures are strings with one character per
 * pixel, where a dot is colour 0; large shapes are checked by counting pixels. Some tests open the
 * mode again midway to start from a blank screen.
 */
#include <gtest/gtest.h>

#include <climits>

#include "screen_helpers.h"

namespace {

using Rows = std::vector<std::string>;

class Drawing : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(gt::open(3, 0)); }
  // Takes the place of a line call: a polyline of two points, drawn with the current colour and
  // line style.
  static void line(int x0, int y0, int x1, int y1) {
    const int p[] = {x0, y0, x1, y1};
    bgi::drawpoly(2, p);
  }
};

TEST_F(Drawing, BarIncludesItsEdgesInEitherCornerOrder) {
  bgi::setfillstyle(1, 4);
  bgi::bar(2, 3, 5, 6);
  const Rows expected{"........", "........", "........", "..4444..", "..4444..",
                      "..4444..", "..4444..", "........", "........"};
  EXPECT_EQ(gt::picture(0, 0, 7, 8), expected);
  // Opening the mode again clears the first bar, so the second picture can come only from the
  // swapped corners.
  ASSERT_TRUE(gt::open(3, 0));
  bgi::setfillstyle(1, 4);
  bgi::bar(5, 6, 2, 3);
  EXPECT_EQ(gt::picture(0, 0, 7, 8), expected);
}

TEST_F(Drawing, BarIsClippedToTheScreenWithoutWrapping) {
  bgi::setfillstyle(1, 9);
  bgi::bar(630, 190, 700, 250);
  // Columns 630 to 639 and rows 190 to 199 remain, 10 x 10 pixels. The next check looks at column
  // 0 of the row below, where a write past column 639 would land.
  EXPECT_EQ(gt::count(9), 100);
  EXPECT_EQ(gt::at(0, 191), 0);
  bgi::bar(-5, -5, -1, -1);
  EXPECT_EQ(gt::count(9), 100);
  // The distance between these corners does not fit in an int, so clipping has to come before any
  // int subtraction.
  bgi::bar(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
  EXPECT_EQ(gt::count(9), 640L * 200);
}

TEST_F(Drawing, DefaultFillIsSolidInTheHighestColour) {
  bgi::bar(0, 0, 9, 9);
  EXPECT_EQ(gt::count(15), 100);
}

TEST_F(Drawing, EmptyFillPaintsColourZero) {
  bgi::setfillstyle(1, 5);
  bgi::bar(0, 0, 3, 3);
  bgi::setfillstyle(0, 9);
  bgi::bar(1, 1, 2, 2);
  EXPECT_EQ(gt::picture(0, 0, 3, 3), (Rows{"5555", "5..5", "5..5", "5555"}));
}

TEST_F(Drawing, UserPatternIsAlignedToTheScreen) {
  // A background of 6 tells pixels painted with 0 apart from pixels left alone.
  bgi::setfillstyle(1, 6);
  bgi::bar(0, 0, 30, 30);
  // Byte y % 8 serves row y, and its highest bit is the leftmost pixel: 0x80 in byte 0 lights x %
  // 8 == 0, 0x01 in byte 7 lights x % 8 == 7. The bar starts at (3, 5), off the 8-pixel grid, so a
  // pattern anchored to its corner would fail.
  const char pattern[8] = {'\x80', '\x40', 0, 0, 0, 0, 0, '\x01'};
  bgi::setfillpattern(pattern, 2);
  bgi::bar(3, 5, 20, 20);
  EXPECT_EQ(gt::at(8, 8), 2);
  EXPECT_EQ(gt::at(9, 9), 2);
  EXPECT_EQ(gt::at(15, 7), 2);
  EXPECT_EQ(gt::at(16, 16), 2);
  EXPECT_EQ(gt::at(3, 5), 0) << "0-bits take colour 0, not the old pixel";
  EXPECT_EQ(gt::at(2, 5), 6) << "outside the bar";
  EXPECT_EQ(gt::at(21, 16), 6);
  for (int y = 5; y <= 20; ++y) {
    for (int x = 3; x <= 20; ++x) {
      const bool on =
          (x % 8 == 0 && y % 8 == 0) || (x % 8 == 1 && y % 8 == 1) || (x % 8 == 7 && y % 8 == 7);
      EXPECT_EQ(gt::at(x, y), on ? 2 : 0) << x << "," << y;
    }
  }
}

TEST_F(Drawing, UnknownFillStyleIsAnErrorAndKeepsTheFill) {
  bgi::setfillstyle(1, 3);
  bgi::setfillstyle(5, 4);
  EXPECT_EQ(bgi::graphresult(), bgi::kError);
  bgi::bar(0, 0, 0, 0);
  EXPECT_EQ(gt::at(0, 0), 3);
}

TEST_F(Drawing, ThinLineTakesTheNearestMinorPosition) {
  bgi::setcolor(1);
  // At x = 1 the exact y is 0.5, and the half goes away from the start, to row 1. At x = 3 it is
  // 1.5, which gives row 2.
  line(0, 0, 4, 2);
  EXPECT_EQ(gt::picture(0, 0, 4, 2), (Rows{"1....", ".11..", "...11"}));
}

struct ThickCase {
  int x0, y0, x1, y1;
  Rows expected;  // pixels (0, 0) to (6, 6)
};

std::ostream& operator<<(std::ostream& os, const ThickCase& c) {
  return os << "(" << c.x0 << "," << c.y0 << ")-(" << c.x1 << "," << c.y1 << ")";
}

class ThickLines : public Drawing, public testing::WithParamInterface<ThickCase> {};

// Thickness 3 adds one pixel on each side along the minor axis only, so the ends do not grow
// longer. In the 45-degree case x counts as the major axis: column 0 gets rows 0 to 2.
TEST_P(ThickLines, WidenedAcrossTheMajorAxis) {
  const ThickCase& c = GetParam();
  bgi::setcolor(1);
  bgi::setlinestyle(0, 0, 3);
  line(c.x0, c.y0, c.x1, c.y1);
  EXPECT_EQ(gt::picture(0, 0, 6, 6), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Drawing, ThickLines,
    testing::Values(
        ThickCase{1,
                  3,
                  5,
                  3,
                  {".......", ".......", ".11111.", ".11111.", ".11111.", ".......", "......."}},
        ThickCase{3,
                  1,
                  3,
                  5,
                  {".......", "..111..", "..111..", "..111..", "..111..", "..111..", "......."}},
        ThickCase{0,
                  1,
                  3,
                  4,
                  {"1......", "11.....", "111....", ".111...", "..11...", "...1...", "......."}}));

TEST_F(Drawing, ThickLineHasThreeTimesThePixelsOfAThinOne) {
  bgi::setcolor(1);
  line(10, 10, 109, 40);
  // One pixel for each of the columns 10 to 109, as x is the major axis.
  EXPECT_EQ(gt::count(1), 100);
  bgi::setlinestyle(0, 0, 3);
  bgi::setcolor(2);
  line(10, 100, 109, 130);
  EXPECT_EQ(gt::count(2), 300);
  bgi::setlinestyle(0, 0, 2);
  EXPECT_EQ(bgi::graphresult(), bgi::kError) << "thickness is 1 or 3";
}

TEST_F(Drawing, DottedLineStyleSkipsPixels) {
  bgi::setcolor(1);
  bgi::setlinestyle(1, 0, 1);
  line(0, 0, 15, 0);
  EXPECT_EQ(gt::picture(0, 0, 15, 0), (Rows{"11..11..11..11.."}));
  // Style 4 takes the caller's 16-bit pattern: 0x8001 lights the first and the sixteenth pixel.
  // Style 1 above draws its own dots although the pattern argument is 0.
  bgi::setlinestyle(4, 0x8001, 1);
  line(0, 1, 15, 1);
  EXPECT_EQ(gt::picture(0, 1, 15, 1), (Rows{"1..............1"}));
}

TEST_F(Drawing, PolylineStaysOpen) {
  bgi::setcolor(1);
  const int p[] = {10, 10, 20, 10, 20, 20};
  bgi::drawpoly(3, p);
  // Two runs of 11 pixels share the corner (20, 10), hence 21.
  EXPECT_EQ(gt::count(1), 21);
  EXPECT_EQ(gt::at(15, 15), 0) << "no line back to the first point";
}

TEST_F(Drawing, LinesAreClippedToTheScreen) {
  bgi::setcolor(1);
  line(-10, -10, 10, 10);
  EXPECT_EQ(gt::count(1), 11);
  EXPECT_EQ(gt::at(0, 0), 1);
  line(INT_MIN, 199, INT_MAX, 199);
  EXPECT_EQ(gt::count(1), 11 + 640);
  // Both lines lie wholly outside, one to the right of column 639 and one below row 199, so the
  // count must not change.
  line(700, -50, 700, 500);
  line(-1, 300, 639, 300);
  EXPECT_EQ(gt::count(1), 11 + 640);
}

TEST(DrawingColours, ColourNumbersAreTakenWithinTheMode) {
  ASSERT_TRUE(gt::open(1, 2));
  bgi::setcolor(7);
  const int p[] = {0, 0, 3, 0};
  bgi::drawpoly(2, p);
  EXPECT_EQ(gt::picture(0, 0, 3, 0), (std::vector<std::string>{"3333"}));
}

}  // namespace
