// Circles, arcs, ellipses and Bézier curves as cairo paths: arcs of an ellipse given by its
// centre and two conjugate half diameters, in pieces of at most a quarter turn, each one
// cubic curve.
#pragma once

#include <optional>

#include "rastel/true/drawing.h"

namespace rastel::truecolour {

/// Adds the arc of c + u cos t + v sin t (VDC centre and half diameters) for t from `t0`
/// turning by `dt` radians to `path`, in picture units, joined to the path's end by a line.
void addArc(const Drawing& d, Path& path, Point c, Point u, Point v, double t0, double dt);

/// The same arc with the centre and half diameters already in picture units.
void addArcIn(Path& path, Pixel centre, Pixel u, Pixel v, double t0, double dt);

/// A circle through three points.
struct Circle {
  Point centre;
  double radius = 0;
  double start = 0, sweep = 0;  ///< from the first point through the second to the third
};

/// The arc from `a` through `m` to `c`, or nullopt when the three points lie on a line.
std::optional<Circle> arcThrough(Point a, Point m, Point c);

/// The counter-clockwise angle from the direction (sx, sy) to (ex, ey), in (0, 2π]; the same
/// direction twice gives a whole turn.
double sweepBetween(double sx, double sy, double ex, double ey);

/// The ellipse parameter where the ray from the centre in direction (dx, dy) meets it.
double ellipseParameter(Point centre, Point p1, Point p2, double dx, double dy);

}  // namespace rastel::truecolour
