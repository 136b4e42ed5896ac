/*
 * Fills polygons and compares the raster with small pictures, single pixels or counts. The public
 * fillpoly call paints the interior with the current fill and then draws the closed outline over
 * it with the current line style; fillPolygon paints the interior alone. The fixture opens the 640
 * x 480 mode and sets different colours for the two, so a picture shows which step wrote a pixel.
 * The cases cover the even-odd rule, patterns, clipping and lists too short or flat to enclose
 * anything.
 */
#include "platform/graphics/polygon.h"

#include <gtest/gtest.h>

#include <climits>

#include "screen_helpers.h"

namespace {

using Rows = std::vector<std::string>;

// Outline in colour 1, interior in colour 2.
class Polygon : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(gt::open(9, 2));
    bgi::setcolor(1);
    bgi::setfillstyle(1, 2);
  }
};

TEST_F(Polygon, TriangleInteriorAndOutline) {
  const int p[] = {1, 1, 7, 1, 1, 7};
  bgi::fillpoly(3, p);
  EXPECT_EQ(gt::picture(0, 0, 8, 8),
            (Rows{".........", ".1111111.", ".122221..", ".12221...", ".1221....", ".121.....",
                  ".11......", ".1.......", "........."}))
      << "each interior row ends next to the sloping edge's pixel";
}

TEST_F(Polygon, ConcaveShapeLeavesItsNotchEmpty) {
  const int p[] = {0, 0, 6, 0, 6, 6, 4, 6, 4, 2, 2, 2, 2, 6, 0, 6};
  bgi::fillpoly(8, p);
  EXPECT_EQ(gt::picture(0, 0, 7, 7), (Rows{"1111111.", "1222221.", "1211121.", "121.121.",
                                           "121.121.", "121.121.", "111.111.", "........"}));
}

TEST_F(Polygon, InteriorAloneShowsTheFillRule) {
  const std::vector<bgi::Point> p{{0, 0}, {6, 0}, {6, 6}, {4, 6}, {4, 2}, {2, 2}, {2, 6}, {0, 6}};
  bgi::Fill fill;
  fill.colour = 2;
  // screen() hands out a const reference, while fillPolygon writes to the raster, hence the cast.
  bgi::fillPolygon(const_cast<bgi::Screen&>(bgi::screen()), p, fill);
  EXPECT_EQ(gt::picture(0, 0, 6, 6),
            (Rows{"222222.", "222222.", "22..22.", "22..22.", "22..22.", "22..22.", "......."}))
      << "pixel centres on left and top edges are in, on right and bottom edges out";
}

TEST_F(Polygon, EvenOddRuleForOverlaps) {
  // A square wound twice crosses every row four times: even-odd leaves it empty.
  const int twice[] = {10, 10, 30, 10, 30, 30, 10, 30, 10, 10, 30, 10, 30, 30, 10, 30};
  bgi::fillpoly(8, twice);
  // Row 20 is crossed at 10, 10, 30 and 30. Taken in pairs these give two spans of zero width.
  EXPECT_EQ(gt::at(20, 20), 0);
  const int once[] = {110, 10, 130, 10, 130, 30, 110, 30};
  bgi::fillpoly(4, once);
  EXPECT_EQ(gt::at(120, 20), 2);
  // A five-pointed star: points filled, the pentagon in the middle not.
  const int star[] = {250, 100, 279, 190, 202, 135, 298, 135, 221, 190};
  bgi::fillpoly(5, star);
  EXPECT_EQ(gt::at(250, 110), 2);
  EXPECT_EQ(gt::at(215, 138), 2);
  // Row 150 is crossed near x = 223, 234, 266 and 277. The spans are 223 to 234 and 266 to 277, so
  // 250 falls in the gap.
  EXPECT_EQ(gt::at(250, 150), 0);
}

TEST_F(Polygon, ThickOutlineOverTheFill) {
  bgi::setlinestyle(0, 0, 3);
  const int p[] = {10, 10, 20, 10, 20, 20, 10, 20};
  bgi::fillpoly(4, p);
  // The outline covers the fill up to column 11. Pixel (9, 9) stays empty because thick lines
  // widen across their direction but do not extend past their ends.
  EXPECT_EQ(gt::picture(8, 8, 12, 12), (Rows{".....", "..111", ".1111", ".1111", ".1112"}));
  EXPECT_EQ(gt::at(15, 15), 2);
  EXPECT_EQ(gt::at(21, 15), 1);
  EXPECT_EQ(gt::at(22, 15), 0);
}

TEST_F(Polygon, EmptyFillClearsTheInterior) {
  bgi::bar(0, 0, 20, 20);
  bgi::setfillstyle(0, 5);
  const int p[] = {5, 5, 15, 5, 15, 15, 5, 15};
  bgi::fillpoly(4, p);
  // Empty fill writes 0 over the older bar instead of skipping the interior; the outline and the
  // bar outside it remain.
  EXPECT_EQ(gt::at(10, 10), 0);
  EXPECT_EQ(gt::at(5, 10), 1);
  EXPECT_EQ(gt::at(2, 2), 2);
}

TEST_F(Polygon, PatternFillUsesScreenAlignment) {
  const char pattern[8] = {'\x80', 0, 0, 0, 0, 0, 0, 0};
  bgi::setfillpattern(pattern, 4);
  const int p[] = {3, 3, 30, 3, 30, 30, 3, 30};
  bgi::fillpoly(4, p);
  EXPECT_EQ(gt::at(8, 8), 4);
  EXPECT_EQ(gt::at(16, 24), 4);
  EXPECT_EQ(gt::at(9, 8), 0);
  EXPECT_EQ(gt::at(8, 9), 0);
}

TEST_F(Polygon, ClippedToTheScreen) {
  const int p[] = {-100, -100, 2000, -100, -100, 2000};
  bgi::fillpoly(3, p);
  // The sloping edge runs along x + y = 1900, and the far screen corner adds up to only 1118, so
  // the interior covers the whole screen and no outline pixel is visible.
  EXPECT_EQ(gt::count(2), 640L * 480);
  ASSERT_TRUE(gt::open(9, 2));
  bgi::setcolor(1);
  const int huge[] = {INT_MIN, INT_MIN, INT_MAX, INT_MIN, INT_MAX, INT_MAX, INT_MIN, INT_MAX};
  bgi::fillpoly(4, huge);
  // Opening the mode again brought back the default solid fill in colour 15, and only the drawing
  // colour was set since.
  EXPECT_EQ(gt::count(15), 640L * 480);
  const int away[] = {1000, 1000, 2000, 1000, 1500, 2000};
  bgi::setfillstyle(1, 3);
  bgi::fillpoly(3, away);
  EXPECT_EQ(gt::count(3), 0);
}

TEST_F(Polygon, DegenerateListsDrawOnlyTheirPoints) {
  const int one[] = {5, 5};
  bgi::fillpoly(1, one);
  EXPECT_EQ(gt::count(1), 1);
  bgi::fillpoly(0, one);
  bgi::fillpoly(3, nullptr);
  const int flat[] = {10, 10, 20, 10, 30, 10};
  bgi::fillpoly(3, flat);
  // The flat triangle runs over columns 10 to 30 and back, 21 different pixels, next to the single
  // point drawn earlier. The empty list and the null pointer add nothing.
  EXPECT_EQ(gt::count(1), 1 + 21);
  EXPECT_EQ(gt::count(2), 0);
}

}  // namespace
