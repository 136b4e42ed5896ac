/*
 * Turns primitive elements into drawn lines and areas. drawPrimitive looks up the element's code
 * in a table, lays a Params cursor over its data and runs the handler, which reads the parameters
 * and passes points in VDC to drawLine or drawArea. Circles, arcs, ellipses and Bézier curves
 * become point lists first, made with the mapping's scale. These fixed-length shapes draw nothing
 * when their parameters run short, while point lists keep the whole points that were read.
 */
#include "rastel/true/primitives.h"

#include <cmath>
#include <numbers>

#include "rastel/true/cellarray.h"
#include "rastel/true/curves.h"
#include "rastel/true/markers.h"
#include "rastel/true/paint.h"
#include "rastel/true/text.h"

namespace rastel::truecolour {

namespace {

using Handler = void (*)(Drawing&, Params&);

double pxPerUnit(const Drawing& d) { return d.mapping.scale; }

void polyline(Drawing& d, Params& p) {
  std::vector<Point> points = readPoints(p);
  if (points.size() >= 2) drawLine(d, points);
}

void disjointPolyline(Drawing& d, Params& p) {
  std::vector<Point> points = readPoints(p);
  // Points are taken in separate pairs, so an odd last point is ignored.
  for (size_t i = 0; i + 1 < points.size(); i += 2) drawLine(d, {points[i], points[i + 1]});
}

void polygon(Drawing& d, Params& p) {
  std::vector<Point> points = readPoints(p);
  if (!points.empty()) drawArea(d, {points});
}

/// Polygon Set: rings end at the close flags (2, 3); edges are visible where flagged (1, 3).
void polygonSet(Drawing& d, Params& p) {
  std::vector<std::vector<Point>> rings(1), edges;
  std::vector<Point> edge;
  while (p.remaining() > 0) {
    Point point = p.p();
    int flag = p.e();
    if (!p.ok()) break;
    std::vector<Point>& ring = rings.back();
    ring.push_back(point);
    // An open run takes this point whatever its own flag says, because the flag of the point
    // before made the edge leading here visible.
    if (!edge.empty()) edge.push_back(point);
    bool visible = flag == 1 || flag == 3;
    if (flag == 2 || flag == 3) {
      if (visible) {
        if (edge.empty()) edge.push_back(point);
        // The closing edge goes back to the ring's first point: four points flagged 1, 1, 1, 3
        // give the single run p0, p1, p2, p3, p0.
        edge.push_back(ring.front());
      }
      if (edge.size() > 1) edges.push_back(edge);
      edge.clear();
      rings.emplace_back();
      continue;
    }
    // The edge leaving this point is hidden, so the run ends here; a run of one point holds no
    // edge and is dropped.
    if (!visible) {
      if (edge.size() > 1) edges.push_back(edge);
      edge.clear();
    } else if (edge.empty()) {
      edge.push_back(point);
    }
  }
  if (edge.size() > 1) edges.push_back(edge);
  // A close flag always opens a new ring, which is still empty when the data ends there. A last
  // ring without a close flag is kept.
  if (rings.back().empty()) rings.pop_back();
  // The edge list is passed even when it is empty, so a set with no visible edge does not fall
  // back to the ring outlines.
  if (!rings.empty()) drawArea(d, rings, &edges);
}

void rectangle(Drawing& d, Params& p) {
  Point a = p.p(), b = p.p();
  if (!p.ok()) return;
  // The corners go round the perimeter; listing a and b next to each other would make the outline
  // cross itself.
  drawArea(d, {{a, {b.x, a.y}, b, {a.x, b.y}}});
}

void circle(Drawing& d, Params& p) {
  Point c = p.p();
  double r = p.vdc();
  if (!p.ok()) return;
  std::vector<Point> ring = arcPoints(c, r, 0, 2 * std::numbers::pi, pxPerUnit(d));
  // A full turn comes back to its start, so the repeated last point is dropped.
  ring.pop_back();
  drawArea(d, {ring});
}

/// An arc closed as a pie (0, through the centre) or a chord (1), then filled.
void closeArc(Drawing& d, std::vector<Point> arc, Point centre, int closure) {
  // Only 0 adds the centre; every other value is handled as a chord.
  if (closure == 0) arc.push_back(centre);
  drawArea(d, {arc});
}

void arc3(Drawing& d, Params& p, bool close) {
  Point a = p.p(), m = p.p(), c = p.p();
  int closure = close ? p.e() : 1;
  if (!p.ok()) return;
  Point centre;
  auto arc = arcThrough(a, m, c, pxPerUnit(d), centre);
  // When no arc can be made from the three points, they are joined by straight lines, or filled as
  // a triangle for the closed form.
  if (!arc) {
    if (close) {
      drawArea(d, {{a, m, c}});
    } else {
      drawLine(d, {a, m, c});
    }
    return;
  }
  if (close) {
    closeArc(d, *arc, centre, closure);
  } else {
    drawLine(d, *arc);
  }
}

void arcCentre(Drawing& d, Params& p, bool close, bool reversed) {
  Point c = p.p();
  double sx = p.vdc(), sy = p.vdc(), ex = p.vdc(), ey = p.vdc(), r = p.vdc();
  int closure = close ? p.e() : 1;
  if (!p.ok()) return;
  // For the reversed arc the two rays are swapped and the result negated, so it still starts at
  // the start ray but turns the other way.
  double sweep = reversed ? -sweepBetween(ex, ey, sx, sy) : sweepBetween(sx, sy, ex, ey);
  std::vector<Point> arc = arcPoints(c, r, std::atan2(sy, sx), sweep, pxPerUnit(d));
  if (close) {
    closeArc(d, arc, c, closure);
  } else {
    drawLine(d, arc);
  }
}

void ellipse(Drawing& d, Params& p) {
  Point c = p.p(), p1 = p.p(), p2 = p.p();
  if (!p.ok()) return;
  std::vector<Point> ring = ellipsePoints(c, p1, p2, 0, 2 * std::numbers::pi, pxPerUnit(d));
  ring.pop_back();
  drawArea(d, {ring});
}

void ellipticalArc(Drawing& d, Params& p, bool close) {
  Point c = p.p(), p1 = p.p(), p2 = p.p();
  double sx = p.vdc(), sy = p.vdc(), ex = p.vdc(), ey = p.vdc();
  int closure = close ? p.e() : 1;
  if (!p.ok()) return;
  // The rays are converted to ellipse parameters first, and the sweep is then taken between those
  // parameters rather than between the rays' own angles.
  double t0 = ellipseParameter(c, p1, p2, sx, sy), t1 = ellipseParameter(c, p1, p2, ex, ey);
  double dt = sweepBetween(std::cos(t0), std::sin(t0), std::cos(t1), std::sin(t1));
  std::vector<Point> arc = ellipsePoints(c, p1, p2, t0, dt, pxPerUnit(d));
  if (close) {
    closeArc(d, arc, c, closure);
  } else {
    drawLine(d, arc);
  }
}

/// Polybezier: continuity 1 takes 4 points a curve; 2 takes 4, then 3 for each next curve.
void polybezier(Drawing& d, Params& p) {
  int continuity = p.e();
  std::vector<Point> points = readPoints(p);
  std::vector<Point> path;
  if (continuity == 2) {
    // Each curve starts at the last point of the one before, so 7 points give two curves, 0 to 3
    // and 3 to 6, drawn as one path. Points left over are ignored.
    for (size_t i = 0; i + 3 < points.size(); i += 3) {
      bezierPoints(points[i], points[i + 1], points[i + 2], points[i + 3], pxPerUnit(d), path);
    }
    if (path.size() >= 2) drawLine(d, path);
    return;
  }
  // Curves here share no points: 8 points give 0 to 3 and 4 to 7, each drawn as its own line.
  for (size_t i = 0; i + 3 < points.size(); i += 4) {
    path.clear();
    bezierPoints(points[i], points[i + 1], points[i + 2], points[i + 3], pxPerUnit(d), path);
    drawLine(d, path);
  }
}

struct Primitive {
  int code;
  Handler draw;
};

// The lambdas capture nothing, so they convert to plain Handler pointers; they fix the close and
// reversed flags that let one function serve several codes.
const Primitive kPrimitives[] = {
    {8, [](Drawing& d, Params&) { beginFigure(d); }},
    {9, [](Drawing& d, Params&) { endFigure(d); }},
    {10, [](Drawing& d, Params&) { newRegion(d); }},
    {401, polyline},
    {402, disjointPolyline},
    {403, drawMarkers},
    {404, drawText},
    {405, drawRestrictedText},
    {406, appendText},
    {407, polygon},
    {408, polygonSet},
    {409, drawCellArray},
    {411, rectangle},
    {412, circle},
    {413, [](Drawing& d, Params& p) { arc3(d, p, false); }},
    {414, [](Drawing& d, Params& p) { arc3(d, p, true); }},
    {415, [](Drawing& d, Params& p) { arcCentre(d, p, false, false); }},
    {416, [](Drawing& d, Params& p) { arcCentre(d, p, true, false); }},
    {417, ellipse},
    {418, [](Drawing& d, Params& p) { ellipticalArc(d, p, false); }},
    {419, [](Drawing& d, Params& p) { ellipticalArc(d, p, true); }},
    {420, [](Drawing& d, Params& p) { arcCentre(d, p, false, true); }},
    {426, polybezier},
};

}  // namespace

std::vector<Point> readPoints(Params& p) {
  std::vector<Point> points;
  while (p.remaining() > 0) {
    Point point = p.p();
    // A point cut short is dropped: 10 bytes of 16-bit VDC give two points, and the lone x that
    // follows is discarded.
    if (!p.ok()) break;
    points.push_back(point);
  }
  return points;
}

bool drawPrimitive(Drawing& d, const Element& element) {
  for (const Primitive& primitive : kPrimitives) {
    if (primitive.code != element.code) continue;
    // Outside a picture body or without a canvas nothing is drawn, yet the result is still true
    // because the code is known.
    if (d.inBody && d.canvas) {
      Params p(element.data, d.now.precisions);
      primitive.draw(d, p);
    }
    return true;
  }
  return false;
}

}  // namespace rastel::truecolour
