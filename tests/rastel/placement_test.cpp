/*
 * Checks the arithmetic that scales a metafile's bounding box into a drawing area with a 5-pixel
 * margin and centres it there. A table of worked examples goes through placePicture, whose scale
 * and offsets are then handed to pictureWindow, so an error in the first step shows in the second
 * as well. The remaining cases cover rounding just below a whole pixel, spans wider than 16 bits
 * and the saturating conversion to 16 bits.
 */
#include "rastel/placement.h"

#include <gtest/gtest.h>

namespace {

using rastel::limit;

limit box(int x1, int y1, int x2, int y2) {
  return {{static_cast<int16_t>(x1), static_cast<int16_t>(y1)},
          {static_cast<int16_t>(x2), static_cast<int16_t>(y2)}};
}

struct Example {
  const char* name;
  limit bboxCGM;
  int pwidth, pheight;
  limit bboxPCX;
  double scale;
  int imgWidth, imgHeight, xoffset, yoffset;
  rastel::Window window;
};

const Example kExamples[] = {
    {"VGA",
     box(0, 0, 939, 939),
     639,
     479,
     box(5, 5, 634, 474),
     0.5,
     470,
     470,
     85,
     474,
     {80, 0, 559, 479}},
    {"VGA with H 244",
     box(0, 0, 939, 939),
     639,
     244,
     box(5, 5, 634, 239),
     0.25,
     235,
     235,
     202,
     239,
     {197, 0, 441, 244}},
    {"EGA twice as wide",
     box(0, 0, 1999, 999),
     639,
     349,
     box(5, 5, 634, 344),
     630.0 / 2000,
     630,
     315,
     5,
     332,
     {0, 12, 639, 337}},
};

TEST(Placement, WorkedExamples) {
  for (const Example& e : kExamples) {
    rastel::Placement p = rastel::placePicture(e.bboxCGM, e.pwidth, e.pheight);
    EXPECT_EQ(p.bboxPCX.min.x, e.bboxPCX.min.x) << e.name;
    EXPECT_EQ(p.bboxPCX.min.y, e.bboxPCX.min.y) << e.name;
    EXPECT_EQ(p.bboxPCX.max.x, e.bboxPCX.max.x) << e.name;
    EXPECT_EQ(p.bboxPCX.max.y, e.bboxPCX.max.y) << e.name;
    // Exact comparison works here because 0.5 and 0.25 have exact binary forms and the third scale
    // is written as the division 630.0 / 2000.
    EXPECT_EQ(p.scale, e.scale) << e.name;
    EXPECT_EQ(p.imgWidth, e.imgWidth) << e.name;
    EXPECT_EQ(p.imgHeight, e.imgHeight) << e.name;
    EXPECT_EQ(p.xoffset, e.xoffset) << e.name;
    EXPECT_EQ(p.yoffset, e.yoffset) << e.name;
    rastel::Window w = rastel::pictureWindow(e.bboxCGM, p.scale, p.xoffset, p.yoffset);
    EXPECT_EQ(w.x1, e.window.x1) << e.name;
    EXPECT_EQ(w.y1, e.window.y1) << e.name;
    EXPECT_EQ(w.x2, e.window.x2) << e.name;
    EXPECT_EQ(w.y2, e.window.y2) << e.name;
  }
}

TEST(Placement, ExtendedPrecisionProducts) {
  // 2000 * 0.315 lies just above 630 in extended precision; a product rounded
  // below it would lose a pixel.
  rastel::Placement p = rastel::placePicture(box(0, 0, 1999, 999), 639, 349);
  EXPECT_EQ(p.imgWidth, 630);
}

TEST(Placement, SpansBeyond16BitsDoNotWrap) {
  // The corners fit 16 bits but the span of 40001 does not: wrapped, it would be -25535 and give a
  // negative scale.
  rastel::Placement p = rastel::placePicture(box(-20000, -20000, 20000, 20000), 639, 479);
  EXPECT_GT(p.scale, 0.0);
  EXPECT_EQ(p.imgHeight, 470);
  EXPECT_EQ(p.xoffset, 85);
  rastel::Window w =
      rastel::pictureWindow(box(-20000, -20000, 20000, 20000), p.scale, p.xoffset, p.yoffset);
  EXPECT_EQ(w.x1, p.xoffset - 5);
  EXPECT_GE(w.y1, 0);
  EXPECT_LE(w.x2, 639);
  EXPECT_EQ(w.y2, 479);
}

TEST(Placement, Truncate16) {
  // Fractions are cut towards zero, not down, and values out of range stop at the nearest 16-bit
  // limit.
  EXPECT_EQ(rastel::truncate16(-0.5L), 0);
  EXPECT_EQ(rastel::truncate16(4.47L), 4);
  EXPECT_EQ(rastel::truncate16(-4.47L), -4);
  EXPECT_EQ(rastel::truncate16(1e9L), 32767);
  EXPECT_EQ(rastel::truncate16(-1e9L), -32768);
}

}  // namespace
