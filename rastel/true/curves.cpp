/*
 * Turns arcs into cubic curves and works out the angles that describe them. addArc converts VDC
 * geometry to picture units for addArcIn, which appends the curves; arcThrough picks its turning
 * direction with sweepBetween, and ellipseParameter turns a ray into the t that such arcs run on.
 */
#include "rastel/true/curves.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace rastel::truecolour {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

}  // namespace

void addArc(const Drawing& d, Path& path, Point c, Point u, Point v, double t0, double dt) {
  auto along = [&d](Point w) {
    Pixel p = d.mapping.direction(w.x, w.y);
    return Pixel{p.x * d.mapping.scale, p.y * d.mapping.scale};
  };
  addArcIn(path, d.mapping.map(c), along(u), along(v), t0, dt);
}

void addArcIn(Path& path, Pixel centre, Pixel du, Pixel dv, double t0, double dt) {
  // Checked before the path is touched, as casting a NaN piece count to int is undefined.
  if (!std::isfinite(t0) || !std::isfinite(dt)) return;
  auto at = [&](double t) {
    return Pixel{centre.x + du.x * std::cos(t) + dv.x * std::sin(t),
                 centre.y + du.y * std::cos(t) + dv.y * std::sin(t)};
  };
  auto tangent = [&](double t) {
    return Pixel{-du.x * std::sin(t) + dv.x * std::cos(t),
                 -du.y * std::sin(t) + dv.y * std::cos(t)};
  };
  // The 1e-9 keeps a quarter turn that rounds slightly high from taking two pieces.
  int pieces = std::clamp(static_cast<int>(std::ceil(std::fabs(dt) / (kTwoPi / 4) - 1e-9)), 1, 4);
  // A negative dt makes k negative too, so control points follow the backward turn; a quarter turn
  // gives about 0.5523.
  double step = dt / pieces, k = 4.0 / 3.0 * std::tan(step / 4);
  path.lineTo(at(t0));
  for (int i = 0; i < pieces; ++i) {
    double a = t0 + step * i, b = a + step;
    Pixel p0 = at(a), p3 = at(b), ta = tangent(a), tb = tangent(b);
    path.curveTo({p0.x + k * ta.x, p0.y + k * ta.y}, {p3.x - k * tb.x, p3.y - k * tb.y}, p3);
  }
}

double sweepBetween(double sx, double sy, double ex, double ey) {
  double s = std::atan2(sy, sx), e = std::atan2(ey, ex);
  // fmod keeps the sign: 170° to -170° gives -340°, lifted to 20° below.
  double sweep = std::fmod(e - s, kTwoPi);
  if (sweep <= 0) sweep += kTwoPi;
  // A rounding residue counts as the same direction; the negated test also catches NaN.
  if (!(sweep > 1e-12)) sweep = kTwoPi;
  return sweep;
}

std::optional<Circle> arcThrough(Point a, Point m, Point c) {
  double d = 2 * (a.x * (m.y - c.y) + m.x * (c.y - a.y) + c.x * (a.y - m.y));
  if (std::fabs(d) < 1e-12) return std::nullopt;
  Circle circle;
  double a2 = a.x * a.x + a.y * a.y, m2 = m.x * m.x + m.y * m.y, c2 = c.x * c.x + c.y * c.y;
  circle.centre.x = (a2 * (m.y - c.y) + m2 * (c.y - a.y) + c2 * (a.y - m.y)) / d;
  circle.centre.y = (a2 * (c.x - m.x) + m2 * (a.x - c.x) + c2 * (m.x - a.x)) / d;
  Point o = circle.centre;
  circle.radius = std::hypot(a.x - o.x, a.y - o.y);
  circle.start = std::atan2(a.y - o.y, a.x - o.x);
  double toMiddle = sweepBetween(a.x - o.x, a.y - o.y, m.x - o.x, m.y - o.y);
  double toEnd = sweepBetween(a.x - o.x, a.y - o.y, c.x - o.x, c.y - o.y);
  // With the middle at 270° and the end at 90° from the start, the arc must run backward, by
  // -270°.
  circle.sweep = toMiddle <= toEnd ? toEnd : toEnd - kTwoPi;
  return circle;
}

double ellipseParameter(Point centre, Point p1, Point p2, double dx, double dy) {
  double ux = p1.x - centre.x, uy = p1.y - centre.y, vx = p2.x - centre.x, vy = p2.y - centre.y;
  double det = ux * vy - uy * vx;
  if (std::fabs(det) < 1e-300) return std::atan2(dy, dx);
  // The direction in the basis of the two half diameters.
  double a = (dx * vy - dy * vx) / det, b = (ux * dy - uy * dx) / det;
  // Only the ratio matters, so the ray's length drops out: half diameters (2,0) and (0,1) with ray
  // (1,1) give a = 0.5, b = 1, about 63°.
  return std::atan2(b, a);
}

}  // namespace rastel::truecolour
