#include "rastel/true/primitives.h"

#include <cmath>
#include <numbers>

#include "rastel/true/cellarray.h"
#include "rastel/true/codeindex.h"
#include "rastel/true/curves.h"
#include "rastel/true/markers.h"
#include "rastel/true/paint.h"
#include "rastel/true/path.h"
#include "rastel/true/text.h"

namespace rastel::truecolour {

namespace {

using Handler = void (*)(Drawing&, Params&);

void polyline(Drawing& d, Params& p) {
  std::vector<Point> points = readPoints(p);
  if (points.size() >= 2) drawLine(d, points);
}

/// Disjoint Polyline: the segments are one path of separate parts, stroked at once.
void disjointPolyline(Drawing& d, Params& p) {
  std::vector<Point> points = readPoints(p);
  Path path;
  for (size_t i = 0; i + 1 < points.size(); i += 2) {
    path.append(Path::through(mapAll(d, {points[i], points[i + 1]}), false));
  }
  if (!path.empty()) drawLine(d, path);
}

void polygon(Drawing& d, Params& p) {
  std::vector<Point> points = readPoints(p);
  if (!points.empty()) drawArea(d, Path::through(mapAll(d, points), true));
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
    if (!edge.empty()) edge.push_back(point);
    bool visible = flag == 1 || flag == 3;
    if (flag == 2 || flag == 3) {
      if (visible) {
        if (edge.empty()) edge.push_back(point);
        edge.push_back(ring.front());
      }
      if (edge.size() > 1) edges.push_back(edge);
      edge.clear();
      rings.emplace_back();
      continue;
    }
    if (!visible) {
      if (edge.size() > 1) edges.push_back(edge);
      edge.clear();
    } else if (edge.empty()) {
      edge.push_back(point);
    }
  }
  if (edge.size() > 1) edges.push_back(edge);
  if (rings.back().empty()) rings.pop_back();
  if (rings.empty()) return;
  Path area, visibleEdges;
  for (const auto& ring : rings) area.append(Path::through(mapAll(d, ring), true));
  for (const auto& e : edges) visibleEdges.append(Path::through(mapAll(d, e), false));
  drawArea(d, area, &visibleEdges);
}

void rectangle(Drawing& d, Params& p) {
  Point a = p.p(), b = p.p();
  if (!p.ok()) return;
  // The corners go round the perimeter; listing a and b next to each other would make the outline
  // cross itself.
  drawArea(d, {{a, {b.x, a.y}, b, {a.x, b.y}}});
}

/// A whole ellipse (or circle) as a closed area.
void ellipseArea(Drawing& d, Point c, Point u, Point v) {
  Path area;
  addArc(d, area, c, u, v, 0, 2 * std::numbers::pi);
  area.close();
  drawArea(d, area);
}

void circle(Drawing& d, Params& p) {
  Point c = p.p();
  double r = p.vdc();
  if (!p.ok()) return;
  ellipseArea(d, c, {r, 0}, {0, r});
}

/// An arc drawn as a line, or closed as a pie (0, through the centre) or a chord (1) and
/// filled.
void finishArc(Drawing& d, Path arc, Point centre, bool close, int closure) {
  if (!close) {
    drawLine(d, arc);
    return;
  }
  if (closure == 0) arc.lineTo(d.mapping.map(centre));
  arc.close();
  drawArea(d, arc);
}

void arc3(Drawing& d, Params& p, bool close) {
  Point a = p.p(), m = p.p(), c = p.p();
  int closure = close ? p.e() : 1;
  if (!p.ok()) return;
  auto circle = arcThrough(a, m, c);
  if (!circle) {
    if (close) {
      drawArea(d, {{a, m, c}});
    } else {
      drawLine(d, {a, m, c});
    }
    return;
  }
  Path arc;
  double r = circle->radius;
  addArc(d, arc, circle->centre, {r, 0}, {0, r}, circle->start, circle->sweep);
  finishArc(d, arc, circle->centre, close, closure);
}

void arcCentre(Drawing& d, Params& p, bool close, bool reversed) {
  Point c = p.p();
  double sx = p.vdc(), sy = p.vdc(), ex = p.vdc(), ey = p.vdc(), r = p.vdc();
  int closure = close ? p.e() : 1;
  if (!p.ok()) return;
  double sweep = reversed ? -sweepBetween(ex, ey, sx, sy) : sweepBetween(sx, sy, ex, ey);
  Path arc;
  addArc(d, arc, c, {r, 0}, {0, r}, std::atan2(sy, sx), sweep);
  finishArc(d, arc, c, close, closure);
}

void ellipse(Drawing& d, Params& p) {
  Point c = p.p(), p1 = p.p(), p2 = p.p();
  if (!p.ok()) return;
  ellipseArea(d, c, {p1.x - c.x, p1.y - c.y}, {p2.x - c.x, p2.y - c.y});
}

void ellipticalArc(Drawing& d, Params& p, bool close) {
  Point c = p.p(), p1 = p.p(), p2 = p.p();
  double sx = p.vdc(), sy = p.vdc(), ex = p.vdc(), ey = p.vdc();
  int closure = close ? p.e() : 1;
  if (!p.ok()) return;
  double t0 = ellipseParameter(c, p1, p2, sx, sy), t1 = ellipseParameter(c, p1, p2, ex, ey);
  double dt = sweepBetween(std::cos(t0), std::sin(t0), std::cos(t1), std::sin(t1));
  Path arc;
  addArc(d, arc, c, {p1.x - c.x, p1.y - c.y}, {p2.x - c.x, p2.y - c.y}, t0, dt);
  finishArc(d, arc, c, close, closure);
}

/// Polybezier: continuity 1 takes 4 points a curve, each its own part; 2 takes 4, then 3
/// for each next curve, as one path.
void polybezier(Drawing& d, Params& p) {
  int continuity = p.e();
  std::vector<Pixel> points = mapAll(d, readPoints(p));
  Path path;
  size_t step = continuity == 2 ? 3 : 4;
  for (size_t i = 0; i + 3 < points.size(); i += step) {
    if (continuity != 2 || i == 0) path.moveTo(points[i]);
    path.curveTo(points[i + 1], points[i + 2], points[i + 3]);
  }
  if (!path.empty()) drawLine(d, path);
}

struct Primitive {
  int code;
  Handler draw;
};

const Primitive kPrimitives[] = {
    {8, [](Drawing& d, Params&) { beginFigure(d); }},
    {9, [](Drawing& d, Params&) { endFigure(d); }},
    {310, [](Drawing& d, Params&) { newRegion(d); }},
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
  points.reserve(p.remaining() / 4);  // a point takes 4 bytes or more
  while (p.remaining() > 0) {
    Point point = p.p();
    if (!p.ok()) break;
    points.push_back(point);
  }
  return points;
}

bool drawPrimitive(Drawing& d, const Element& element) {
  static const CodeIndex index(kPrimitives);
  const Primitive* primitive = index.find(element.code);
  if (primitive == nullptr) return false;
  if (d.inBody && d.cr != nullptr) {
    Params p(element.data, d.now.precisions);
    primitive->draw(d, p);
  }
  return true;
}

}  // namespace rastel::truecolour
