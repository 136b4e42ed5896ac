#include "platform/graphics/line.h"

#include <algorithm>
#include <cstdlib>

#include "platform/graphics/raster.h"

namespace bgi {
namespace {

// The steps k in 0..n whose major coordinate start + step * k lies in 0..limit - 1.
void stepRange(long start, long step, long n, long limit, long& lo, long& hi) {
  if (step > 0) {
    lo = std::max(0L, -start);
    hi = std::min(n, limit - 1 - start);
  } else {
    lo = std::max(0L, start - (limit - 1));
    hi = std::min(n, start);
  }
}

}  // namespace

void drawLine(Screen& s, Point a, Point b, const Pen& pen) {
  const long dx = b.x - a.x, dy = b.y - a.y;
  const bool majorX = std::labs(dx) >= std::labs(dy);
  const long major0 = majorX ? a.x : a.y, minor0 = majorX ? a.y : a.x;
  const long majorStep = (majorX ? dx : dy) < 0 ? -1 : 1;
  const long minorStep = (majorX ? dy : dx) < 0 ? -1 : 1;
  const long n = std::labs(majorX ? dx : dy), along = std::labs(majorX ? dy : dx);
  long lo = 0, hi = 0;
  stepRange(major0, majorStep, n, majorX ? s.width : s.height, lo, hi);
  if (lo > hi) return;

  // Minor offset at step k is floor((2 k along + n) / 2n); kept as quotient and remainder.
  const long twoN = std::max(2 * n, 1L);
  long rest = 2 * lo * along + n;
  long offset = rest / twoN;
  rest %= twoN;
  const long half = pen.thickness >= 3 ? 1 : 0;
  for (long k = lo; k <= hi; ++k) {
    if ((pen.pattern >> (15 - (k & 15))) & 1) {
      const long major = major0 + majorStep * k, minor = minor0 + minorStep * offset;
      if (majorX) {
        for (long y = minor - half; y <= minor + half; ++y) plot(s, major, y, pen.colour);
      } else {
        solidSpan(s, major, minor - half, minor + half, pen.colour);
      }
    }
    rest += 2 * along;
    if (rest >= twoN) {
      rest -= twoN;
      ++offset;
    }
  }
}

}  // namespace bgi
