// The fast fill and line drawing against their plain definitions (a division
// per crossing, a clipped plot per pixel) on seeded random shapes, partly off
// the screen: the rasters must match pixel for pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <vector>

#include "platform/graphics/line.h"
#include "platform/graphics/polygon.h"
#include "screen_helpers.h"

namespace {

// Division truncates towards zero, which already rounds a negative quotient up: -7 / 2 is -3. Only
// positive ones need the extra step, 7 / 2 giving 4. The divisor must be positive.
long ceilDiv(long num, long den) {
  const long q = num / den;
  return (num % den != 0 && num > 0) ? q + 1 : q;
}

/// Even-odd at pixel centres, every crossing computed on its own.
void referenceFill(bgi::Screen& s, const std::vector<bgi::Point>& p, const bgi::Fill& fill) {
  for (long y = 0; y < s.height; ++y) {
    std::vector<long> xs;
    for (size_t i = 0; i < p.size(); ++i) {
      bgi::Point a = p[i], b = p[(i + 1) % p.size()];
      if (a.y == b.y) continue;
      if (a.y > b.y) std::swap(a, b);
      // The lower end is left out, so a corner shared by two edges on the way down counts once.
      // Horizontal edges were skipped above, which also keeps dy above zero.
      if (y < a.y || y >= b.y) continue;
      const long dy = b.y - a.y;
      // Rounding up gives the first pixel centre on or right of the edge. For (0, 0) to (3, 2),
      // row 1 crosses at 1.5 and yields 2.
      xs.push_back(ceilDiv(a.x * dy + (y - a.y) * (b.x - a.x), dy));
    }
    std::sort(xs.begin(), xs.end());
    for (size_t i = 0; i + 1 < xs.size(); i += 2) {
      // The right crossing is excluded, so neighbouring shapes do not share pixels. Clipping
      // changes the span's ends but not the pattern, which depends on screen x and y.
      for (long x = std::max(xs[i], 0L); x < std::min(xs[i + 1], long{s.width}); ++x) {
        const bool on = (fill.pattern[y & 7] >> (7 - (x & 7))) & 1;
        s.pixels[static_cast<size_t>(y * s.width + x)] = on ? fill.colour : 0;
      }
    }
  }
}

/// Nearest minor position per major step, halves away from the start; thick
/// lines add a pixel on either side along the minor axis.
void referenceLine(bgi::Screen& s, bgi::Point a, bgi::Point b, const bgi::Pen& pen) {
  const long dx = b.x - a.x, dy = b.y - a.y;
  const bool majorX = std::labs(dx) >= std::labs(dy);
  const long n = std::labs(majorX ? dx : dy), along = std::labs(majorX ? dy : dx);
  const long majorStep = (majorX ? dx : dy) < 0 ? -1 : 1;
  const long minorStep = (majorX ? dy : dx) < 0 ? -1 : 1;
  const long half = pen.thickness >= 3 ? 1 : 0;
  for (long k = 0; k <= n; ++k) {
    // The pattern advances with k from the line's start, including steps off the screen, so
    // clipping must not shift the dashes.
    if (!((pen.pattern >> (15 - (k & 15))) & 1)) continue;
    // Adding n before dividing by 2n rounds to nearest: n = 4, along = 2, k = 1 gives (4 + 4) / 8
    // = 1. A single point has n = 0, where the maximum avoids dividing by zero.
    const long offset = (2 * k * along + n) / std::max(2 * n, 1L);
    const long major = (majorX ? a.x : a.y) + majorStep * k;
    const long minor = (majorX ? a.y : a.x) + minorStep * offset;
    for (long m = minor - half; m <= minor + half; ++m) {
      bgi::plot(s, majorX ? major : m, majorX ? m : major, pen.colour);
    }
  }
}

// Returns a separate copy of the screen, so the two drawings share no raster. EXPECT is used
// because ASSERT macros need a function returning void.
bgi::Screen blankVga() {
  EXPECT_TRUE(gt::open(9, 2));
  bgi::Screen s = bgi::screen();
  std::fill(s.pixels.begin(), s.pixels.end(), 0);
  return s;
}

TEST(Reference, FillMatchesOnRandomPolygons) {
  std::mt19937 random(1989);
  bgi::Screen fast = blankVga(), plain = blankVga();
  // Reused for all shapes, so anything wrongly left over from one polygon would show in the next.
  // Neither raster is cleared between shapes, and the assert stops at the first one that differs.
  bgi::PolygonScratch scratch;
  for (int shape = 0; shape < 400; ++shape) {
    std::uniform_int_distribution<long> coordinate(-60, 700), count(1, 9), colour(1, 15);
    std::vector<bgi::Point> p(static_cast<size_t>(count(random)));
    // Braces fix the order of the random draws, x before y, which parentheses in a call would not.
    // Heights range from -45 to 525, past both screen edges.
    for (bgi::Point& q : p) q = {coordinate(random), coordinate(random) * 3 / 4};
    bgi::Fill fill;
    fill.colour = static_cast<uint8_t>(colour(random));
    if (shape % 3 == 1) fill.pattern = {0x88, 0x50, 0x20, 0x50, 0x88, 0x05, 0x02, 0x05};
    bgi::fillPolygon(fast, p, fill, scratch);
    referenceFill(plain, p, fill);
    ASSERT_EQ(fast.pixels, plain.pixels) << "shape " << shape;
  }
}

TEST(Reference, LinesMatchOnRandomEnds) {
  std::mt19937 random(2026);
  bgi::Screen fast = blankVga(), plain = blankVga();
  const uint16_t patterns[] = {0xFFFF, 0xCCCC, 0xFC78};
  for (int line = 0; line < 2000; ++line) {
    std::uniform_int_distribution<long> coordinate(-100, 740), colour(1, 15);
    bgi::Point a{coordinate(random), coordinate(random)}, b{coordinate(random), coordinate(random)};
    if (line % 5 == 0) b.y = a.y + (b.x - a.x) / 7;  // shallow slopes too
    bgi::Pen pen;
    pen.colour = static_cast<uint8_t>(colour(random));
    // Thickness alternates by two and the pattern by three, so every combination comes up within
    // six lines.
    pen.thickness = line % 2 ? 3 : 1;
    pen.pattern = patterns[line % 3];
    bgi::drawLine(fast, a, b, pen);
    referenceLine(plain, a, b, pen);
    ASSERT_EQ(fast.pixels, plain.pixels) << "line " << line;
  }
}

}  // namespace
