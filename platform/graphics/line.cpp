#include "platform/graphics/line.h"

#include <algorithm>
#include <cstdlib>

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

// A thin solid line, the common case, from step lo to hi: one pixel a step,
// kept when its minor coordinate lies on the screen.
template <bool kMajorX>
void thinLine(Screen& s, long major, long majorStep, long minor, long minorStep, long steps,
              long rest, long twoN, long twoAlong, uint8_t colour) {
  uint8_t* const pixels = s.pixels.data();
  const long width = s.width;
  const auto minorLimit = static_cast<unsigned long>((kMajorX ? s.height : s.width) - 1);
  long written = 0;
  for (long k = 0; k < steps; ++k, major += majorStep) {
    if (static_cast<unsigned long>(minor) <= minorLimit) {
      pixels[kMajorX ? minor * width + major : major * width + minor] = colour;
      ++written;
    }
    // Without a branch: whether the minor axis steps follows no pattern a
    // predictor could learn.
    rest += twoAlong;
    const long carry = rest >= twoN ? 1 : 0;
    rest -= carry * twoN;
    minor += carry * minorStep;
  }
  s.counts.spans += written;
  s.counts.pixels += written;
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
  const bool solid = pen.pattern == 0xFFFF;
  if (solid && half == 0) {
    const long major = major0 + majorStep * lo, minor = minor0 + minorStep * offset;
    (majorX ? thinLine<true> : thinLine<false>)(s, major, majorStep, minor, minorStep, hi - lo + 1,
                                                rest, twoN, 2 * along, pen.colour);
    return;
  }
  uint8_t* const pixels = s.pixels.data();
  const long width = s.width;
  // The minor axis's extent on the screen: the major one is kept in range by lo and hi.
  const long minorLimit = (majorX ? s.height : s.width) - 1;
  long written = 0, runs = 0;
  for (long k = lo; k <= hi; ++k) {
    if (solid || ((pen.pattern >> (15 - (k & 15))) & 1)) {
      const long major = major0 + majorStep * k, minor = minor0 + minorStep * offset;
      const long from = std::max(minor - half, 0L), to = std::min(minor + half, minorLimit);
      if (from <= to) {
        written += to - from + 1;
        runs += majorX ? to - from + 1 : 1;
      }
      if (majorX) {
        uint8_t* p = pixels + from * width + major;
        for (long y = from; y <= to; ++y, p += width) *p = pen.colour;
      } else {
        // At most three pixels: the ends and the middle.
        if (from <= to) {
          uint8_t* row = pixels + major * width;
          row[from] = pen.colour;
          row[(from + to) / 2] = pen.colour;
          row[to] = pen.colour;
        }
      }
    }
    rest += 2 * along;
    if (rest >= twoN) {
      rest -= twoN;
      ++offset;
    }
  }
  s.counts.spans += runs;
  s.counts.pixels += written;
}

}  // namespace bgi
