/*
 * Turns lines and areas in VDC into pixel paths and paints them with the attributes in force,
 * unless a figure is open. Between beginFigure and endFigure, drawLine and drawArea only gather:
 * lines join into one open path, areas add rings, and newRegion closes the path gathered so far.
 * endFigure then paints all the rings together, so that the odd-even rule can cut holes when they
 * are filled.
 */
#include "rastel/true/paint.h"

#include <cmath>

namespace rastel::truecolour {

namespace {

Pen penOf(const Drawing& d, const Size& width, long type, const Colour& colour) {
  Pen pen;
  pen.colour = resolve(colour, d.now.colours);
  pen.width = pixels(d, width, kNominalLineWidth);
  if (type < 0) {
    auto found = d.now.dashDefinitions.find(type);
    if (found != d.now.dashDefinitions.end()) {
      double sum = 0;
      for (double v : found->second) sum += v;
      double cycle = d.mapping.length(d.now.dashCycles.at(type));
      // Defined dash lengths are relative: 3 and 1 with a cycle of 8 pixels get the unit 2 and
      // become 6 and 2. Without a usable cycle the unit is the pen width, at least one pixel.
      double unit = cycle > 0 && sum > 0 ? cycle / sum : std::max(1.0, pen.width);
      for (double v : found->second) pen.dashes.push_back(v * unit);
    }
  } else {
    pen.dashes = standardDashes(type, pen.width);
  }
  return pen;
}

std::vector<Ring> ringsInPixels(const Drawing& d, const std::vector<std::vector<Point>>& rings) {
  std::vector<Ring> out;
  for (const auto& ring : rings) out.push_back(mapAll(d, ring));
  return out;
}

/// Fills and edges rings already in pixels, by the attributes in force.
void paintArea(Drawing& d, const std::vector<Ring>& rings, const std::vector<Ring>* edges,
               bool edgesClosed) {
  Canvas& canvas = *d.canvas;
  img::Rgb fill = resolve(d.now.fillColour, d.now.colours);
  switch (d.now.interior) {
    case 1:
    case 2:
      fillRings(canvas, rings, Paint{fill});
      break;
    case 3: {
      Paint paint{fill};
      paint.hatch = d.now.hatch >= 1 && d.now.hatch <= 6 ? static_cast<int>(d.now.hatch) : 1;
      fillRings(canvas, rings, paint);
      break;
    }
    case 4:
      break;
    // Hollow, like any value not listed above, draws the boundary in the fill colour; a visible
    // edge is then stroked over it.
    default: {
      Pen outline;
      outline.colour = fill;
      for (const Ring& ring : rings) strokePath(canvas, ring, true, outline);
    }
  }
  if (!d.now.edgeVisible) return;
  Pen pen = edgePen(d);
  // Separate edge paths are stroked open, so an edge may leave out part of the filled boundary.
  const std::vector<Ring>& paths = edges != nullptr ? *edges : rings;
  for (const Ring& path : paths) strokePath(canvas, path, edgesClosed, pen);
}

}  // namespace

double pixels(const Drawing& d, const Size& size, double nominal) {
  double px =
      size.absolute ? d.mapping.length(std::fabs(size.value)) : std::fabs(size.value) * nominal;
  // Sizes that are not finite become one pixel; the cap below bounds the rest, at 4480 pixels for
  // a 640 × 480 image.
  if (!std::isfinite(px)) return 1;
  return std::min(px, 4.0 * (d.width + d.height));
}

std::vector<Pixel> mapAll(const Drawing& d, const std::vector<Point>& points) {
  std::vector<Pixel> out;
  out.reserve(points.size());
  for (const Point& p : points) out.push_back(d.mapping.map(p));
  return out;
}

Pen linePen(const Drawing& d) {
  return penOf(d, d.now.lineWidth, d.now.lineType, d.now.lineColour);
}
Pen edgePen(const Drawing& d) {
  return penOf(d, d.now.edgeWidth, d.now.edgeType, d.now.edgeColour);
}

void drawLine(Drawing& d, const std::vector<Point>& points) {
  if (d.figure) {
    std::vector<Pixel> px = mapAll(d, points);
    d.figure->open.insert(d.figure->open.end(), px.begin(), px.end());
    return;
  }
  if (d.canvas) strokePath(*d.canvas, mapAll(d, points), false, linePen(d));
}

void drawArea(Drawing& d, const std::vector<std::vector<Point>>& rings,
              const std::vector<std::vector<Point>>* edges) {
  if (d.figure) {
    // Closes the path that earlier lines began, so that later lines start a new one; the separate
    // edges are not kept inside a figure.
    newRegion(d);
    for (Ring& ring : ringsInPixels(d, rings)) d.figure->rings.push_back(std::move(ring));
    return;
  }
  if (!d.canvas) return;
  std::vector<Ring> px = ringsInPixels(d, rings);
  if (edges != nullptr) {
    std::vector<Ring> edgePx = ringsInPixels(d, *edges);
    paintArea(d, px, &edgePx, false);
  } else {
    paintArea(d, px, nullptr, true);
  }
}

void beginFigure(Drawing& d) {
  if (!d.figure) d.figure.emplace();
}

void newRegion(Drawing& d) {
  if (!d.figure) return;
  // A path of fewer than two points is dropped. The clear afterwards gives the moved-from vector a
  // known empty state.
  if (d.figure->open.size() > 1) d.figure->rings.push_back(std::move(d.figure->open));
  d.figure->open.clear();
}

void endFigure(Drawing& d) {
  if (!d.figure) return;
  newRegion(d);
  std::vector<Ring> rings = std::move(d.figure->rings);
  d.figure.reset();
  if (d.canvas) paintArea(d, rings, nullptr, true);
}

}  // namespace rastel::truecolour
