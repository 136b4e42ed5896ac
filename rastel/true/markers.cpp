/*
 * Draws the same marker shape at each point of the list. Colour, size and type are settled once;
 * each point is then mapped to pixels, dropped if its marker cannot touch the clip box, and drawn
 * as a filled square, a stroked ring or a few thin lines. The canvas is used without a test, so it
 * must exist before the call.
 */
#include "rastel/true/markers.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "rastel/true/paint.h"
#include "rastel/true/primitives.h"

namespace rastel::truecolour {

namespace {

/// Marker strokes as line pairs in units of half the marker size, by type.
struct Stroke {
  double x0, y0, x1, y1;
};
// Half the square root of 2, which puts the diagonal ends at distance 1 from the centre, like the
// upright ones.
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
  Canvas& canvas = *d.canvas;
  img::Rgb colour = resolve(d.now.markerColour, d.now.colours);
  double half = std::max(1.0, pixels(d, d.now.markerSize, kNominalMarkerSize) / 2);
  long type = d.now.markerType >= 1 && d.now.markerType <= 5 ? d.now.markerType : 3;
  const PixelBox& box = canvas.clipBox();
  for (const Point& point : points) {
    Pixel c = d.mapping.map(point);
    // The test is negated as a whole so that NaN coordinates, which fail these comparisons, are
    // skipped too.
    if (!(c.x > box.x0 - half - 1 && c.x < box.x1 + half + 1 && c.y > box.y0 - half - 1 &&
          c.y < box.y1 + half + 1)) {
      continue;
    }
    if (type == 1) {
      fillRings(canvas,
                {{{c.x - 1, c.y - 1}, {c.x + 1, c.y - 1}, {c.x + 1, c.y + 1}, {c.x - 1, c.y + 1}}},
                Paint{colour});
      continue;
    }
    if (type == 4) {
      Ring ring;
      // A marker 7 pixels across has half = 3.5, which gives 10 and is raised to 12 corners.
      int n = std::clamp(static_cast<int>(half * 3), 12, 256);
      for (int k = 0; k < n; ++k) {
        double a = 2 * std::numbers::pi * k / n;
        ring.push_back({c.x + half * std::cos(a), c.y + half * std::sin(a)});
      }
      Pen pen;
      pen.colour = colour;
      strokePath(canvas, ring, true, pen);
      continue;
    }
    const std::vector<Stroke>& strokes = type == 2 ? kPlus : type == 5 ? kCross : kAsterisk;
    for (const Stroke& s : strokes) {
      drawThinLine(canvas, {c.x + s.x0 * half, c.y + s.y0 * half},
                   {c.x + s.x1 * half, c.y + s.y1 * half}, colour);
    }
  }
}

}  // namespace rastel::truecolour
