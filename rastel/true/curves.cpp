/*
 * Flattens curves into points by stepping a parameter evenly and evaluating the curve at each
 * step. Arcs and ellipses share stepsFor, which picks the step count from the size in pixels,
 * while Bézier curves go by the length of their control polygon. arcThrough derives the circle and
 * turning direction from three points, then hands over to arcPoints.
 */
#include "rastel/true/curves.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace rastel::truecolour {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr int kMaxSteps = 4096;

/// Steps for an arc of `sweep` radians at a radius of `r` pixels.
int stepsFor(double r, double sweep) {
  if (!std::isfinite(r) || !std::isfinite(sweep)) return 1;
  // A chord spanning the angle 2h strays r * (1 - cos h) from its arc, so the acos is the half
  // angle that allows a tenth of a pixel. At r = 100 it is about 0.0447, and a whole turn takes 71
  // steps.
  double perRadian = r > 0.5 ? 1 / std::acos(std::max(-1.0, 1 - 0.1 / r)) : 1;
  double steps = std::ceil(std::fabs(sweep) * perRadian / 2);
  return static_cast<int>(std::clamp(steps, 4.0, static_cast<double>(kMaxSteps)));
}

}  // namespace

std::vector<Point> arcPoints(Point centre, double radius, double start, double sweep,
                             double pixelsPerUnit) {
  int n = stepsFor(std::fabs(radius) * pixelsPerUnit, sweep);
  std::vector<Point> points;
  points.reserve(static_cast<size_t>(n) + 1);
  for (int k = 0; k <= n; ++k) {
    double a = start + sweep * k / n;
    points.push_back({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
  }
  return points;
}

double sweepBetween(double sx, double sy, double ex, double ey) {
  double s = std::atan2(sy, sx), e = std::atan2(ey, ex);
  double sweep = std::fmod(e - s, kTwoPi);
  // Equal directions give 0, and rounding may give a hair more; both count as a whole turn. From
  // 90° to 0° the difference -π/2 becomes 3π/2.
  if (sweep <= 0) sweep += kTwoPi;
  if (!(sweep > 1e-12)) sweep = kTwoPi;
  return sweep;
}

std::optional<std::vector<Point>> arcThrough(Point a, Point m, Point c, double pixelsPerUnit,
                                             Point& centre) {
  double d = 2 * (a.x * (m.y - c.y) + m.x * (c.y - a.y) + c.x * (a.y - m.y));
  // d is four times the signed area of the triangle, so it nears zero as the points line up;
  // centre is then left unchanged.
  if (std::fabs(d) < 1e-12) return std::nullopt;
  double a2 = a.x * a.x + a.y * a.y, m2 = m.x * m.x + m.y * m.y, c2 = c.x * c.x + c.y * c.y;
  centre.x = (a2 * (m.y - c.y) + m2 * (c.y - a.y) + c2 * (a.y - m.y)) / d;
  centre.y = (a2 * (c.x - m.x) + m2 * (a.x - c.x) + c2 * (m.x - a.x)) / d;
  double r = std::hypot(a.x - centre.x, a.y - centre.y);
  double start = std::atan2(a.y - centre.y, a.x - centre.x);
  double toMiddle = sweepBetween(a.x - centre.x, a.y - centre.y, m.x - centre.x, m.y - centre.y);
  double toEnd = sweepBetween(a.x - centre.x, a.y - centre.y, c.x - centre.x, c.y - centre.y);
  // Meeting m before c makes the arc counter-clockwise, otherwise it runs clockwise. With a at 0°,
  // m at 270° and c at 180°, toMiddle exceeds toEnd and the sweep is π - 2π = -π.
  double sweep = toMiddle <= toEnd ? toEnd : toEnd - kTwoPi;
  return arcPoints(centre, r, start, sweep, pixelsPerUnit);
}

std::vector<Point> ellipsePoints(Point centre, Point p1, Point p2, double t0, double dt,
                                 double pixelsPerUnit) {
  double ux = p1.x - centre.x, uy = p1.y - centre.y, vx = p2.x - centre.x, vy = p2.y - centre.y;
  double r = std::max(std::hypot(ux, uy), std::hypot(vx, vy));
  int n = stepsFor(r * pixelsPerUnit, dt);
  std::vector<Point> points;
  points.reserve(static_cast<size_t>(n) + 1);
  for (int k = 0; k <= n; ++k) {
    double t = t0 + dt * k / n;
    double cs = std::cos(t), sn = std::sin(t);
    points.push_back({centre.x + ux * cs + vx * sn, centre.y + uy * cs + vy * sn});
  }
  return points;
}

double ellipseParameter(Point centre, Point p1, Point p2, double dx, double dy) {
  double ux = p1.x - centre.x, uy = p1.y - centre.y, vx = p2.x - centre.x, vy = p2.y - centre.y;
  double det = ux * vy - uy * vx;
  if (std::fabs(det) < 1e-300) return std::atan2(dy, dx);
  // The direction in the basis of the two half diameters.
  double a = (dx * vy - dy * vx) / det, b = (ux * dy - uy * dx) / det;
  // The parameter is not the angle of the direction: with half diameters (2, 0) and (0, 1),
  // direction (1, 1) gives a = 0.5, b = 1 and so about 63°, not 45°.
  return std::atan2(b, a);
}

void bezierPoints(Point p0, Point p1, Point p2, Point p3, double pixelsPerUnit,
                  std::vector<Point>& out) {
  double length = std::hypot(p1.x - p0.x, p1.y - p0.y) + std::hypot(p2.x - p1.x, p2.y - p1.y) +
                  std::hypot(p3.x - p2.x, p3.y - p2.y);
  double px = length * pixelsPerUnit;
  // The control polygon is at least as long as the curve; 100 pixels of it give 20 steps.
  int n = std::isfinite(px) ? static_cast<int>(std::clamp(std::ceil(std::sqrt(px) * 2), 2.0, 256.0))
                            : 2;
  for (int k = 0; k <= n; ++k) {
    double t = static_cast<double>(k) / n, s = 1 - t;
    double b0 = s * s * s, b1 = 3 * s * s * t, b2 = 3 * s * t * t, b3 = t * t * t;
    out.push_back({b0 * p0.x + b1 * p1.x + b2 * p2.x + b3 * p3.x,
                   b0 * p0.y + b1 * p1.y + b2 * p2.y + b3 * p3.y});
  }
}

}  // namespace rastel::truecolour
