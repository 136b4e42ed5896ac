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
  // Edges enter the active list at their top row and leave it after their last one.
  std::sort(edges.begin(), edges.end(),
            [](const Edge& a, const Edge& b) { return a.yTop < b.yTop; });
  std::vector<Edge> active;
  std::vector<long> crossings;
  size_t next = 0;
  for (long y = top; y < bottom; ++y) {
    for (; next < edges.size() && edges[next].yTop <= y; ++next) active.push_back(edges[next]);
    std::erase_if(active, [y](const Edge& e) { return e.yBottom <= y; });
    crossings.clear();
    for (const Edge& e : active) {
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
