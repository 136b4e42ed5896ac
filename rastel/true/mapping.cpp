/*
 * Chooses one scale for both axes and keeps the extent's direction apart in the signs, so mirrored
 * extents fit the same way.
 */
#include "rastel/true/mapping.h"

#include <algorithm>
#include <cmath>

namespace rastel::truecolour {

Mapping fitExtent(Point a, Point b, int width, int height) {
  Mapping m;
  m.width = width;
  m.height = height;
  double dx = b.x - a.x, dy = b.y - a.y;
  m.signX = dx < 0 ? -1 : 1;
  m.signY = dy < 0 ? -1 : 1;
  m.centre = {(a.x + b.x) / 2, (a.y + b.y) / 2};
  double sx = std::fabs(dx) > 0 ? width / std::fabs(dx) : 0;
  double sy = std::fabs(dy) > 0 ? height / std::fabs(dy) : 0;
  if (sx > 0 && sy > 0) {
    // The smaller ratio fits both sides: 200 × 100 units in 640 × 480 pixels give 3.2 and 4.8, so
    // 3.2.
    m.scale = std::min(sx, sy);
  } else if (sx > 0 || sy > 0) {
    m.scale = std::max(sx, sy);
  } else {
    m.scale = 1;
  }
  if (!std::isfinite(m.scale)) m.scale = 1;
  return m;
}

}  // namespace rastel::truecolour
