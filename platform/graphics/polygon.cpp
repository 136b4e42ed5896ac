#include "platform/graphics/polygon.h"

#include <algorithm>

namespace bgi {
namespace {

// Largest whole number not above num / den, for den > 0.
long floorDiv(long num, long den) {
  const long q = num / den;
  return (num % den != 0 && num < 0) ? q - 1 : q;
}

// The edge from a to b (a above b) as it meets row y, y at or below its top.
ActiveEdge enter(Point a, Point b, long y) {
  ActiveEdge e{};
  e.yEnter = y;
  e.yBottom = b.y;
  e.dy = b.y - a.y;
  const long dx = b.x - a.x;
  // The crossing x = xTop + (y - yTop) dx / dy, as (xTop dy + (y - yTop) dx) / dy.
  const long num = a.x * e.dy + (y - a.y) * dx;
  e.whole = floorDiv(num, e.dy);
  e.rest = num - e.whole * e.dy;
  e.stepWhole = floorDiv(dx, e.dy);
  e.stepRest = dx - e.stepWhole * e.dy;
  return e;
}

// The first pixel centre at or right of the crossing: its ceiling.
long crossing(const ActiveEdge& e) { return e.whole + (e.rest != 0 ? 1 : 0); }

void nextRow(ActiveEdge& e) {
  e.whole += e.stepWhole;
  e.rest += e.stepRest;
  const long carry = e.rest >= e.dy ? 1 : 0;  // without a branch, as it follows no pattern
  e.rest -= carry * e.dy;
  e.whole += carry;
}

}  // namespace

void fillPolygon(Screen& s, std::span<const Point> points, const Fill& fill,
                 PolygonScratch& scratch) {
  if (points.empty()) return;
  // The rows that non-horizontal edges meet, cut to the screen.
  long top = 0, bottom = -1;
  bool any = false;
  for (size_t i = 0; i < points.size(); ++i) {
    Point a = points[i], b = points[i + 1 == points.size() ? 0 : i + 1];
    if (a.y == b.y) continue;
    if (a.y > b.y) std::swap(a, b);
    if (!any || a.y < top) top = a.y;
    if (!any || b.y > bottom) bottom = b.y;
    any = true;
  }
  if (!any) return;
  const long first = std::max(top, 0L);
  const long last = std::min(bottom, static_cast<long>(s.height));
  if (first >= last) return;

  // Each edge that reaches the rows drawn, top end first, by the row it enters at.
  std::vector<ActiveEdge>& pending = scratch.pending;
  pending.clear();
  for (size_t i = 0; i < points.size(); ++i) {
    Point a = points[i], b = points[i + 1 == points.size() ? 0 : i + 1];
    if (a.y == b.y) continue;
    if (a.y > b.y) std::swap(a, b);
    if (b.y <= first) continue;
    pending.push_back(enter(a, b, std::max(a.y, first)));
  }
  std::sort(pending.begin(), pending.end(),
            [](const ActiveEdge& l, const ActiveEdge& r) { return l.yEnter < r.yEnter; });

  std::vector<ActiveEdge>& active = scratch.active;
  std::vector<long>& crossings = scratch.crossings;
  active.clear();
  size_t next = 0;
  for (long y = first; y < last;) {
    for (; next < pending.size() && pending[next].yEnter <= y; ++next) {
      active.push_back(pending[next]);
    }
    // Edges leave after their last row; the order of the rest does not matter.
    for (size_t i = 0; i < active.size();) {
      if (active[i].yBottom <= y) {
        active[i] = active.back();
        active.pop_back();
      } else {
        ++i;
      }
    }
    if (active.size() == 2) {
      // The usual rows of a convex polygon: one span a row, no sorting, up to
      // the row where an edge leaves or enters.
      long stop = std::min({last, active[0].yBottom, active[1].yBottom});
      if (next < pending.size()) stop = std::min(stop, pending[next].yEnter);
      ActiveEdge left = active[0], right = active[1];
      for (; y < stop; ++y) {
        long a = crossing(left), b = crossing(right);
        nextRow(left);
        nextRow(right);
        if (a > b) std::swap(a, b);
        fillSpan(s, y, a, b - 1, fill);
      }
      active[0] = left;
      active[1] = right;
      continue;
    }
    crossings.clear();
    for (ActiveEdge& e : active) {
      crossings.push_back(crossing(e));
      nextRow(e);
    }
    std::sort(crossings.begin(), crossings.end());
    for (size_t i = 0; i + 1 < crossings.size(); i += 2) {
      fillSpan(s, y, crossings[i], crossings[i + 1] - 1, fill);
    }
    ++y;
  }
}

void fillPolygon(Screen& s, std::span<const Point> points, const Fill& fill) {
  PolygonScratch scratch;
  fillPolygon(s, points, fill, scratch);
}

}  // namespace bgi
