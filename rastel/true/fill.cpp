#include "rastel/true/fill.h"

#include <cmath>

namespace rastel::truecolour {

namespace {

/// The lines of one hatch style across a tile `s` wide, through the centres of the pixels
/// they mark on a raster: horizontal on the tile's first row, vertical on its first column,
/// the slopes through its corner pixel.
void hatchLines(cairo_t* cr, int hatch, double s, double w) {
  double c = w / 2;
  auto line = [cr](double x0, double y0, double x1, double y1) {
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
  };
  bool horizontal = hatch == 1 || hatch == 5, vertical = hatch == 2 || hatch == 5;
  bool rising = hatch == 3 || hatch == 6, falling = hatch == 4 || hatch == 6;
  if (horizontal) line(-1, c, s + 1, c);
  if (vertical) line(c, -1, c, s + 1);
  if (rising) {
    // x + y = 2c and x + y = s + 2c
    line(-s, s + 2 * c, s + 2 * c, -s);
    line(-1, s + 2 * c + 1, s + 2 * c + 1, -1);
  }
  if (falling) {
    // x - y = 0 and x - y = ±s
    line(-1, -1, s + 1, s + 1);
    line(s - 1, -1, s + 1, 1);
    line(-1, s - 1, 1, s + 1);
  }
}

/// The tile of a hatch style: on a raster whose spacing is whole pixels an image (cairo
/// repeats it fastest), else a recording, which vector outputs keep as lines.
cairo_pattern_t* hatchPattern(const Drawing& d, int hatch, img::Rgb colour) {
  double s = kHatchSpacing * d.unit, w = d.unit;
  cairo_rectangle_t tile{0, 0, s, s};
  cairo_surface_t* surface =
      d.target->raster() && s == std::floor(s) && s <= 4096
          ? cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(s),
                                       static_cast<int>(s))
          : cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &tile);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, colour.r / 255.0, colour.g / 255.0, colour.b / 255.0);
  cairo_set_line_width(cr, w);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
  hatchLines(cr, hatch, s, w);
  cairo_stroke(cr);
  cairo_destroy(cr);
  cairo_pattern_t* pattern = cairo_pattern_create_for_surface(surface);
  cairo_surface_destroy(surface);
  cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
  return pattern;
}

}  // namespace

void fillPath(Drawing& d, const Path& path, const FillStyle& style) {
  if (d.cr == nullptr || path.empty()) return;
  cairo_t* cr = d.cr;
  if (style.hatch != 0) {
    // Made once a walk for each style and colour.
    uint64_t key = static_cast<uint64_t>(style.hatch) << 24 |
                   static_cast<uint64_t>(style.colour.r) << 16 |
                   static_cast<uint64_t>(style.colour.g) << 8 | style.colour.b;
    cairo_pattern_t*& pattern = d.hatches[key];
    if (pattern == nullptr) pattern = hatchPattern(d, style.hatch, style.colour);
    cairo_set_source(cr, pattern);
  } else {
    cairo_set_source_rgb(cr, style.colour.r / 255.0, style.colour.g / 255.0,
                         style.colour.b / 255.0);
  }
  cairo_set_fill_rule(cr, style.evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
  Emit how;
  how.forFill = true;
  setPath(cr, path, how);
  cairo_fill(cr);
}

}  // namespace rastel::truecolour
