#include "rastel/true/stroke.h"

#include <algorithm>
#include <cmath>

namespace rastel::truecolour {

namespace {

/// Dash cycles of the standard line types, in units of the line width.
struct DashRow {
  long type;
  std::vector<double> cycle;
};
const DashRow kDashRows[] = {
    {2, {9, 5}},
    {3, {1.5, 4}},
    {4, {9, 4, 1.5, 4}},
    {5, {9, 4, 1.5, 4, 1.5, 4}},
};

cairo_line_cap_t capOf(int cap, bool thin) {
  switch (cap) {
    case 2:
      return CAIRO_LINE_CAP_BUTT;
    case 4:
    case 5:  // cairo has no triangle cap: the square one reaches as far
      return CAIRO_LINE_CAP_SQUARE;
    case 3:
      return CAIRO_LINE_CAP_ROUND;
    default:
      // Unspecified: round ends; a thin raster line covers its end pixels whole.
      return thin ? CAIRO_LINE_CAP_SQUARE : CAIRO_LINE_CAP_ROUND;
  }
}

cairo_line_join_t joinOf(int join, bool thin) {
  switch (join) {
    case 2:
      return CAIRO_LINE_JOIN_MITER;
    case 4:
      return CAIRO_LINE_JOIN_BEVEL;
    default:
      // Round; a thin raster line's round join holds no pixel centre but the corner's own,
      // which its two segments cover already: the bevel gives the same pixels (but for a
      // rare one where cairo's arc reaches a centre exactly) and is drawn faster.
      return thin ? CAIRO_LINE_JOIN_BEVEL : CAIRO_LINE_JOIN_ROUND;
  }
}

double flatLength(cairo_t* cr) {
  cairo_path_t* flat = cairo_copy_path_flat(cr);
  double length = 0, x = 0, y = 0, startX = 0, startY = 0;
  for (int i = 0; i < flat->num_data; i += flat->data[i].header.length) {
    const cairo_path_data_t* data = &flat->data[i];
    switch (data->header.type) {
      case CAIRO_PATH_MOVE_TO:
        x = startX = data[1].point.x;
        y = startY = data[1].point.y;
        break;
      case CAIRO_PATH_LINE_TO:
        length += std::hypot(data[1].point.x - x, data[1].point.y - y);
        x = data[1].point.x;
        y = data[1].point.y;
        break;
      case CAIRO_PATH_CLOSE_PATH:
        length += std::hypot(startX - x, startY - y);
        x = startX;
        y = startY;
        break;
      default:
        break;
    }
  }
  cairo_path_destroy(flat);
  return length;
}

}  // namespace

std::vector<double> standardDashes(long lineType, double width) {
  for (const DashRow& row : kDashRows) {
    if (row.type != lineType) continue;
    std::vector<double> cycle = row.cycle;
    for (double& d : cycle) d *= width;
    return cycle;
  }
  return {};
}

double strokePath(Drawing& d, const Path& path, const Pen& pen) {
  if (d.cr == nullptr || path.empty()) return 0;
  cairo_t* cr = d.cr;
  bool thin = d.target->raster() && pen.width <= kThin;
  double total = 0;
  for (double v : pen.dashes) total += v;
  bool dashed = pen.dashes.size() >= 2 && total > 0.5 && std::isfinite(total);
  int cap = pen.form.cap;
  // Dashes end as the line does when the dash cap matches it; else butt.
  if (dashed && pen.form.dashCap != 3) cap = 2;
  cairo_set_source_rgb(cr, pen.colour.r / 255.0, pen.colour.g / 255.0, pen.colour.b / 255.0);
  cairo_set_line_width(cr, thin ? 1.0 : pen.width);
  cairo_set_line_cap(cr, capOf(cap, thin));
  cairo_set_line_join(cr, joinOf(pen.form.join, thin));
  cairo_set_miter_limit(cr, std::max(1.0, pen.mitreLimit));
  if (dashed) {
    double phase = std::fmod(pen.phase, total);
    cairo_set_dash(cr, pen.dashes.data(), static_cast<int>(pen.dashes.size()),
                   std::isfinite(phase) ? phase : 0);
  } else {
    cairo_set_dash(cr, nullptr, 0, 0);
  }
  Emit how;
  how.snap = thin;
  how.width = d.width;
  how.height = d.height;
  setPath(cr, path, how);
  bool continues = pen.form.continuation == 2 || pen.form.continuation == 4;
  double length = dashed && continues ? flatLength(cr) : 0;
  // A thin raster line is one pixel wide, its pixels whole, as fast as cairo strokes.
  if (thin) cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  cairo_stroke(cr);
  if (thin) cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
  return length;
}

}  // namespace rastel::truecolour
