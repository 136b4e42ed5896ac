#include "rastel/true/path.h"

#include <algorithm>
#include <cmath>

namespace rastel::truecolour {

namespace {

/// Points cairo is given stay within this many units of the origin.
constexpr double kRange = 1 << 22;

bool finite(Pixel p) { return std::isfinite(p.x) && std::isfinite(p.y); }
bool inRange(Pixel p) { return std::fabs(p.x) <= kRange && std::fabs(p.y) <= kRange; }

/// A part of a path as points joined by lines.
struct Polyline {
  std::vector<Pixel> points;
  bool closed = false;
};

Pixel mid(Pixel a, Pixel b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }

/// The curve as lines, finer than a quarter unit where it may be seen. Pieces whose control
/// points all lie outside the box are taken as their chord: the curve stays within them, so
/// what lies inside the box is not changed.
void flatten(Pixel p0, Pixel p1, Pixel p2, Pixel p3, int depth, std::vector<Pixel>& out) {
  if (!finite(p0) || !finite(p1) || !finite(p2) || !finite(p3)) {
    out.push_back(p3);
    return;
  }
  double dx = p3.x - p0.x, dy = p3.y - p0.y, len = std::hypot(dx, dy);
  auto off = [&](Pixel q) {
    return len > 0 ? std::fabs((q.x - p0.x) * dy - (q.y - p0.y) * dx) / len
                   : std::hypot(q.x - p0.x, q.y - p0.y);
  };
  auto outside = [](double a, double b, double c, double d) {
    return std::min({a, b, c, d}) > kRange || std::max({a, b, c, d}) < -kRange;
  };
  bool away = outside(p0.x, p1.x, p2.x, p3.x) || outside(p0.y, p1.y, p2.y, p3.y);
  if (depth >= 40 || away || std::max(off(p1), off(p2)) < 0.25) {
    out.push_back(p3);
    return;
  }
  Pixel a = mid(p0, p1), b = mid(p1, p2), c = mid(p2, p3), ab = mid(a, b), bc = mid(b, c),
        m = mid(ab, bc);
  flatten(p0, a, ab, m, depth + 1, out);
  flatten(m, bc, c, p3, depth + 1, out);
}

std::vector<Polyline> polylines(const Path& path) {
  std::vector<Polyline> parts;
  size_t at = 0;
  for (Path::Op op : path.ops) {
    switch (op) {
      case Path::Op::move:
        parts.emplace_back();
        parts.back().points.push_back(path.points[at++]);
        break;
      case Path::Op::line:
        parts.back().points.push_back(path.points[at++]);
        break;
      case Path::Op::curve:
        flatten(parts.back().points.back(), path.points[at], path.points[at + 1],
                path.points[at + 2], 0, parts.back().points);
        at += 3;
        break;
      case Path::Op::close:
        parts.back().closed = true;
        break;
    }
  }
  return parts;
}

/// Sutherland-Hodgman: the ring cut to one side of the box at a time.
std::vector<Pixel> cutRing(std::vector<Pixel> ring) {
  for (int side = 0; side < 4 && !ring.empty(); ++side) {
    auto inside = [side](Pixel p) {
      switch (side) {
        case 0:
          return p.x >= -kRange;
        case 1:
          return p.x <= kRange;
        case 2:
          return p.y >= -kRange;
        default:
          return p.y <= kRange;
      }
    };
    auto cross = [side](Pixel a, Pixel b) {
      double edge = side % 2 == 0 ? -kRange : kRange;
      double t = side < 2 ? (edge - a.x) / (b.x - a.x) : (edge - a.y) / (b.y - a.y);
      return Pixel{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
    };
    std::vector<Pixel> out;
    for (size_t i = 0; i < ring.size(); ++i) {
      Pixel a = ring[i], b = ring[(i + 1) % ring.size()];
      if (inside(a)) out.push_back(a);
      if (inside(a) != inside(b)) out.push_back(cross(a, b));
    }
    ring = std::move(out);
  }
  return ring;
}

/// Liang-Barsky: the segment cut to the box; false when nothing is left.
bool cutSegment(Pixel& a, Pixel& b) {
  double t0 = 0, t1 = 1, dx = b.x - a.x, dy = b.y - a.y;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {a.x + kRange, kRange - a.x, a.y + kRange, kRange - a.y};
  for (int k = 0; k < 4; ++k) {
    if (p[k] == 0) {
      if (q[k] < 0) return false;
      continue;
    }
    double t = q[k] / p[k];
    if (p[k] < 0) {
      t0 = std::max(t0, t);
    } else {
      t1 = std::min(t1, t);
    }
    if (t0 > t1) return false;
  }
  Pixel s{a.x + t0 * dx, a.y + t0 * dy}, e{a.x + t1 * dx, a.y + t1 * dy};
  if (!finite(s) || !finite(e)) return false;
  a = s;
  b = e;
  return true;
}

std::vector<Polyline> cut(const std::vector<Polyline>& parts, bool forFill) {
  std::vector<Polyline> out;
  for (const Polyline& part : parts) {
    std::vector<Pixel> points;
    for (const Pixel& p : part.points) {
      if (finite(p)) points.push_back(p);
    }
    if (points.empty()) continue;
    if (forFill) {
      Polyline ring{cutRing(points), true};
      if (!ring.points.empty()) out.push_back(std::move(ring));
      continue;
    }
    if (part.closed && points.size() > 2) points.push_back(points.front());
    if (points.size() == 1) {
      if (inRange(points[0])) out.push_back({points, false});
      continue;
    }
    Polyline piece;
    auto flush = [&]() {
      if (piece.points.size() > 1) out.push_back(std::move(piece));
      piece = Polyline{};
    };
    for (size_t i = 0; i + 1 < points.size(); ++i) {
      Pixel a = points[i], b = points[i + 1];
      if (!cutSegment(a, b)) {
        flush();
        continue;
      }
      if (piece.points.empty() || !inRange(points[i])) {
        flush();
        piece.points.push_back(a);
      }
      piece.points.push_back(b);
      if (!inRange(points[i + 1])) flush();
    }
    flush();
  }
  return out;
}

}  // namespace

void Path::moveTo(Pixel p) {
  ops.push_back(Op::move);
  points.push_back(p);
}

void Path::lineTo(Pixel p) {
  if (ops.empty() || ops.back() == Op::close) {
    moveTo(p);
    return;
  }
  ops.push_back(Op::line);
  points.push_back(p);
}

void Path::curveTo(Pixel c1, Pixel c2, Pixel end) {
  if (ops.empty() || ops.back() == Op::close) moveTo(c1);
  ops.push_back(Op::curve);
  points.insert(points.end(), {c1, c2, end});
}

void Path::close() {
  if (!ops.empty() && ops.back() != Op::close) ops.push_back(Op::close);
}

void Path::append(const Path& other) {
  ops.insert(ops.end(), other.ops.begin(), other.ops.end());
  points.insert(points.end(), other.points.begin(), other.points.end());
}

Path Path::through(const std::vector<Pixel>& points, bool closed) {
  Path path;
  path.ops.reserve(points.size() + 1);
  path.points.reserve(points.size());
  for (const Pixel& p : points) {
    if (finite(p)) path.lineTo(p);
  }
  if (closed) path.close();
  return path;
}

void setPath(cairo_t* cr, const Path& path, const Emit& how) {
  cairo_new_path(cr);
  auto place = [&how](Pixel p) {
    if (!how.snap) return p;
    // A point is in the pixel it falls in; one exactly on the far edge of the picture (a
    // line along the extent's right or bottom side) stays in the last pixel.
    auto cell = [](double v, int limit) {
      double i = std::floor(v);
      return (i == limit && v - limit < 1e-6 ? limit - 1 : i) + 0.5;
    };
    return Pixel{cell(p.x, how.width), cell(p.y, how.height)};
  };
  bool direct = true;
  for (const Pixel& p : path.points) direct = direct && finite(p) && inRange(p);
  if (direct) {
    size_t at = 0;
    for (Path::Op op : path.ops) {
      Pixel p = op == Path::Op::close ? Pixel{} : place(path.points[at]);
      switch (op) {
        case Path::Op::move:
          cairo_move_to(cr, p.x, p.y);
          ++at;
          break;
        case Path::Op::line:
          cairo_line_to(cr, p.x, p.y);
          ++at;
          break;
        case Path::Op::curve: {
          Pixel c2 = place(path.points[at + 1]), e = place(path.points[at + 2]);
          cairo_curve_to(cr, p.x, p.y, c2.x, c2.y, e.x, e.y);
          at += 3;
          break;
        }
        case Path::Op::close:
          cairo_close_path(cr);
          break;
      }
    }
    return;
  }
  for (const Polyline& part : cut(polylines(path), how.forFill)) {
    Pixel first = place(part.points.front());
    cairo_move_to(cr, first.x, first.y);
    for (size_t i = 1; i < part.points.size(); ++i) {
      Pixel p = place(part.points[i]);
      cairo_line_to(cr, p.x, p.y);
    }
    if (part.points.size() == 1) cairo_line_to(cr, first.x, first.y);
    if (part.closed) cairo_close_path(cr);
  }
}

}  // namespace rastel::truecolour
