#include "platform/graphics/polygon.h"

#include <algorithm>
#include <vector>

namespace bgi {
namespace {

// A non-horizontal edge, top end first.
struct Edge {
  long xTop, yTop, xBottom, yBottom;
};

// Smallest whole number not below num / den, for den > 0.
long ceilDiv(long num, long den) {
  const long q = num / den;
  return (num % den != 0 && num > 0) ? q + 1 : q;
}

}  // namespace

void fillPolygon(Screen& s, std::span<const Point> points, const Fill& fill) {
  std::vector<Edge> edges;
  long top = 0, bottom = -1;
  for (size_t i = 0; i < points.size(); ++i) {
    Point a = points[i], b = points[(i + 1) % points.size()];
    if (a.y == b.y) continue;
    if (a.y > b.y) std::swap(a, b);
    edges.push_back({a.x, a.y, b.x, b.y});
    if (edges.size() == 1 || a.y < top) top = a.y;
    if (edges.size() == 1 || b.y > bottom) bottom = b.y;
  }
  top = std::max(top, 0L);
  bottom = std::min(bottom, static_cast<long>(s.height));
  std::vector<long> crossings;
  for (long y = top; y < bottom; ++y) {
    crossings.clear();
    for (const Edge& e : edges) {
      if (y < e.yTop || y >= e.yBottom) continue;
      // The first pixel centre at or right of the crossing x = xTop + (y - yTop) dx / dy.
      const long dy = e.yBottom - e.yTop;
      crossings.push_back(ceilDiv(e.xTop * dy + (y - e.yTop) * (e.xBottom - e.xTop), dy));
    }
    std::sort(crossings.begin(), crossings.end());
    for (size_t i = 0; i + 1 < crossings.size(); i += 2) {
      fillSpan(s, y, crossings[i], crossings[i + 1] - 1, fill);
    }
  }
}

}  // namespace bgi
