#include "rastel/true/fill.h"

#include <algorithm>
#include <cmath>

namespace rastel::truecolour {

namespace {

/// One edge, from its upper end (smaller y) down.
struct Edge {
  double yTop, yBottom;  ///< y range, top inclusive
  double x, slope;       ///< x at yTop, dx per dy
};

/// Rows are sampled at their centres: row j holds the centre j + 0.5.
int firstRow(double y) { return static_cast<int>(std::clamp(std::ceil(y - 0.5), -1.0, 1e7)); }

}  // namespace

void fillRings(Canvas& canvas, const std::vector<Ring>& rings, const Paint& paint) {
  const PixelBox& clip = canvas.clipBox();
  if (clip.empty()) return;
  std::vector<Edge> edges;
  for (const Ring& ring : rings) {
    for (size_t i = 0; i < ring.size(); ++i) {
      Pixel a = ring[i], b = ring[(i + 1) % ring.size()];
      if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) ||
          !std::isfinite(b.y) || a.y == b.y) {
        continue;
      }
      if (a.y > b.y) std::swap(a, b);
      if (b.y <= clip.y0 || a.y >= clip.y1) continue;
      double slope = (b.x - a.x) / (b.y - a.y);
      edges.push_back({a.y, b.y, a.x, slope});
    }
  }
  if (edges.empty()) return;
  std::sort(edges.begin(), edges.end(),
            [](const Edge& l, const Edge& r) { return l.yTop < r.yTop; });
  int rowStart = std::max(clip.y0, firstRow(edges.front().yTop));
  std::vector<const Edge*> active;
  std::vector<double> crossings;
  size_t next = 0;
  for (int row = rowStart; row < clip.y1; ++row) {
    double yc = row + 0.5;
    while (next < edges.size() && edges[next].yTop <= yc) active.push_back(&edges[next++]);
    std::erase_if(active, [yc](const Edge* e) { return e->yBottom <= yc; });
    if (active.empty()) {
      if (next == edges.size()) break;
      continue;
    }
    crossings.clear();
    for (const Edge* e : active) {
      // Crossings far outside the clip box are held just outside it, keeping their order, so
      // that huge coordinates stay plain numbers.
      double x = e->x + (yc - e->yTop) * e->slope;
      if (std::isnan(x)) x = e->x;
      crossings.push_back(
          std::clamp(x, static_cast<double>(clip.x0) - 1, static_cast<double>(clip.x1) + 1));
    }
    std::sort(crossings.begin(), crossings.end());
    for (size_t k = 0; k + 1 < crossings.size(); k += 2) {
      double left = crossings[k], right = crossings[k + 1];
      if (left >= right) continue;
      canvas.span(row, static_cast<int>(std::ceil(left - 0.5)),
                  static_cast<int>(std::ceil(right - 0.5)), paint);
    }
  }
}

}  // namespace rastel::truecolour
