// Circles, arcs, ellipses and Bézier curves as point lists in VDC, fine enough that no chord
// strays more than about a third of a pixel from the curve at the scale given.
#pragma once

#include <optional>
#include <vector>

#include "rastel/true/params.h"

namespace rastel::truecolour {

/// Points along the circle or arc of `radius` about `centre`, from angle `start` turning by
/// `sweep` (radians, positive counter-clockwise), both ends included.
std::vector<Point> arcPoints(Point centre, double radius, double start, double sweep,
                             double pixelsPerUnit);

/// The arc from `a` through `m` to `c`, or nullopt when the three points lie on a line.
/// `centre` receives the circle's centre.
std::optional<std::vector<Point>> arcThrough(Point a, Point m, Point c, double pixelsPerUnit,
                                             Point& centre);

/// The counter-clockwise angle from the direction (sx, sy) to (ex, ey), in (0, 2π]; the same
/// direction twice gives a whole turn.
double sweepBetween(double sx, double sy, double ex, double ey);

/// Points of the ellipse with conjugate diameter ends `p1` and `p2` about `centre`, from
/// parameter `t0` by `dt` (the direction from p1 towards p2 is positive).
std::vector<Point> ellipsePoints(Point centre, Point p1, Point p2, double t0, double dt,
                                 double pixelsPerUnit);

/// The ellipse parameter where the ray from the centre in direction (dx, dy) meets it.
double ellipseParameter(Point centre, Point p1, Point p2, double dx, double dy);

/// Points of the cubic Bézier curve p0, p1, p2, p3 (p0 included).
void bezierPoints(Point p0, Point p1, Point p2, Point p3, double pixelsPerUnit,
                  std::vector<Point>& out);

}  // namespace rastel::truecolour
