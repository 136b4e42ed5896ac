#include "rastel/true/paint.h"

#include <cmath>

#include "rastel/true/fill.h"

namespace rastel::truecolour {

namespace {

Pen penOf(const Drawing& d, const Size& width, long type, const Colour& colour,
          const LineForm& form, double phase) {
  Pen pen;
  pen.colour = resolve(colour, d.now.colours);
  pen.width = std::max(pixels(d, width, kNominalLineWidth), d.unit);
  pen.form = form;
  pen.mitreLimit = d.now.mitreLimit;
  if (type < 0) {
    auto found = d.now.dashDefinitions.find(type);
    if (found != d.now.dashDefinitions.end()) {
      double sum = 0;
      for (double v : found->second) sum += v;
      double cycle = d.mapping.length(d.now.dashCycles.at(type));
      double unit = cycle > 0 && sum > 0 ? cycle / sum : pen.width;
      for (double v : found->second) pen.dashes.push_back(v * unit);
    }
  } else {
    pen.dashes = standardDashes(type, pen.width);
  }
  double total = 0;
  for (double v : pen.dashes) total += v;
  double initial = form.offset - std::floor(form.offset);
  pen.phase = (std::isfinite(initial) ? initial : 0) * total;
  if (form.continuation == 2 || form.continuation == 4) pen.phase += phase;
  return pen;
}

/// Fills and edges an area by the attributes in force.
void paintArea(Drawing& d, const Path& area, const Path* edges) {
  img::Rgb fill = resolve(d.now.fillColour, d.now.colours);
  switch (d.now.interior) {
    case 1:
    case 2:
      fillPath(d, area, FillStyle{fill});
      break;
    case 3: {
      FillStyle style{fill};
      style.hatch = d.now.hatch >= 1 && d.now.hatch <= 6 ? static_cast<int>(d.now.hatch) : 1;
      fillPath(d, area, style);
      break;
    }
    case 4:
      break;
    default: {
      Pen outline;
      outline.colour = fill;
      outline.width = d.unit;
      strokePath(d, area, outline);
    }
  }
  if (!d.now.edgeVisible) return;
  Pen pen = edgePen(d);
  d.edgePhase += strokePath(d, edges != nullptr ? *edges : area, pen);
}

/// Adds `piece` to the path being joined: its first point joins the path's end.
void join(Path& open, const Path& piece) {
  size_t first = open.ops.size();
  open.append(piece);
  if (first > 0 && first < open.ops.size() && open.ops[first] == Path::Op::move &&
      open.ops[first - 1] != Path::Op::close) {
    open.ops[first] = Path::Op::line;
  }
}

}  // namespace

double pixels(const Drawing& d, const Size& size, double nominal) {
  double px = size.absolute ? d.mapping.length(std::fabs(size.value))
                            : std::fabs(size.value) * nominal * d.unit;
  if (!std::isfinite(px)) return d.unit;
  return std::min(px, 4.0 * (d.width + d.height));
}

std::vector<Pixel> mapAll(const Drawing& d, const std::vector<Point>& points) {
  std::vector<Pixel> out;
  out.reserve(points.size());
  for (const Point& p : points) out.push_back(d.mapping.map(p));
  return out;
}

Pen linePen(const Drawing& d) {
  return penOf(d, d.now.lineWidth, d.now.lineType, d.now.lineColour, d.now.lineForm, d.linePhase);
}
Pen edgePen(const Drawing& d) {
  return penOf(d, d.now.edgeWidth, d.now.edgeType, d.now.edgeColour, d.now.edgeForm, d.edgePhase);
}

void drawLine(Drawing& d, const Path& path) {
  if (d.figure) {
    join(d.figure->open, path);
    return;
  }
  if (d.cr != nullptr) d.linePhase += strokePath(d, path, linePen(d));
}

void drawLine(Drawing& d, const std::vector<Point>& points) {
  drawLine(d, Path::through(mapAll(d, points), false));
}

void drawArea(Drawing& d, const Path& area, const Path* edges) {
  if (d.figure) {
    newRegion(d);
    d.figure->area.append(area);
    return;
  }
  if (d.cr != nullptr) paintArea(d, area, edges);
}

void drawArea(Drawing& d, const std::vector<std::vector<Point>>& rings) {
  Path area;
  for (const auto& ring : rings) area.append(Path::through(mapAll(d, ring), true));
  drawArea(d, area);
}

void beginFigure(Drawing& d) {
  if (!d.figure) d.figure.emplace();
}

void newRegion(Drawing& d) {
  if (!d.figure) return;
  if (d.figure->open.points.size() > 1) {
    d.figure->open.close();
    d.figure->area.append(d.figure->open);
  }
  d.figure->open = Path{};
}

void endFigure(Drawing& d) {
  if (!d.figure) return;
  newRegion(d);
  Path area = std::move(d.figure->area);
  d.figure.reset();
  if (d.cr != nullptr) paintArea(d, area, nullptr);
}

}  // namespace rastel::truecolour
