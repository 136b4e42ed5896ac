/*
 * Draws polymarkers: the points are mapped to pixels, those too far outside the image are dropped,
 * and the shapes of the rest are gathered in one path. Dots are small squares and get filled; the
 * other types are stroked with a pen one unit wide.
 */
#include "rastel/true/markers.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "rastel/true/curves.h"
#include "rastel/true/fill.h"
#include "rastel/true/paint.h"
#include "rastel/true/primitives.h"

namespace rastel::truecolour {

namespace {

/// Marker strokes as line pairs in units of half the marker size, by type.
struct Stroke {
  double x0, y0, x1, y1;
};
// Half the square root of 2: it puts the ends of diagonal strokes at distance 1 from the centre,
// as far out as those of the upright strokes.
constexpr double kDiagonal = 0.7071067811865476;
const std::vector<Stroke> kPlus = {{-1, 0, 1, 0}, {0, -1, 0, 1}};
const std::vector<Stroke> kCross = {{-kDiagonal, -kDiagonal, kDiagonal, kDiagonal},
                                    {-kDiagonal, kDiagonal, kDiagonal, -kDiagonal}};
const std::vector<Stroke> kAsterisk = {{-1, 0, 1, 0},
                                       {0, -1, 0, 1},
                                       {-kDiagonal, -kDiagonal, kDiagonal, kDiagonal},
                                       {-kDiagonal, kDiagonal, kDiagonal, -kDiagonal}};

}  // namespace

void drawMarkers(Drawing& d, Params& p) {
  std::vector<Point> points = readPoints(p);
  img::Rgb colour = resolve(d.now.markerColour, d.now.colours);
  // Half the size never falls below one unit, so tiny markers stay visible: with a unit of 2, a
  // 3-pixel marker gets 2 instead of 1.5.
  double half = std::max(d.unit, pixels(d, d.now.markerSize, kNominalMarkerSize) / 2);
  long type = d.now.markerType >= 1 && d.now.markerType <= 5 ? d.now.markerType : 3;
  // Every marker of the element is one path: one fill for dots, one stroke for the rest.
  Path path;
  // The extra two units leave room for the pen's width: with half 5 and unit 1, a centre at x = -6
  // is kept and one at -7 is dropped.
  double reach = half + 2 * d.unit;
  for (const Point& point : points) {
    Pixel c = d.mapping.map(point);
    // Testing for inside and negating it also drops a point with a NaN coordinate, since every
    // comparison with NaN is false.
    if (!(c.x > -reach && c.x < d.width + reach && c.y > -reach && c.y < d.height + reach)) {
      continue;
    }
    if (type == 1) {
      double r = d.unit;
      path.append(Path::through(
          {{c.x - r, c.y - r}, {c.x + r, c.y - r}, {c.x + r, c.y + r}, {c.x - r, c.y + r}}, true));
      continue;
    }
    if (type == 4) {
      Path circle;
      addArcIn(circle, c, {half, 0}, {0, half}, 0, 2 * std::numbers::pi);
      circle.close();
      path.append(circle);
      continue;
    }
    const std::vector<Stroke>& strokes = type == 2 ? kPlus : type == 5 ? kCross : kAsterisk;
    for (const Stroke& s : strokes) {
      path.moveTo({c.x + s.x0 * half, c.y + s.y0 * half});
      path.lineTo({c.x + s.x1 * half, c.y + s.y1 * half});
    }
  }
  if (path.empty()) return;
  if (type == 1) {
    fillPath(d, path, FillStyle{colour});
    return;
  }
  Pen pen;
  pen.colour = colour;
  pen.width = d.unit;
  strokePath(d, path, pen);
}

}  // namespace rastel::truecolour
