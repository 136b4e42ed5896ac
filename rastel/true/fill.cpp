#include "rastel/true/fill.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "rastel/true/stroke.h"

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

/// Whether hatch tiles on this target are images: on a raster whose spacing is whole pixels.
bool imageTiles(const Drawing& d) {
  double s = kHatchSpacing * d.unit;
  return d.target->raster() && s == std::floor(s) && s <= 4096;
}

/// Whether hatches are drawn whole pixels: on a raster where their lines are thin, as thin
/// lines are.
bool crispHatch(const Drawing& d) { return d.target->raster() && d.unit <= kThin; }

/// The tile of a hatch style in one colour: an image where imageTiles, else a recording,
/// which vector outputs keep as lines. With no colour, the tile's coverage alone (A8).
cairo_pattern_t* hatchPattern(const Drawing& d, int hatch, const img::Rgb* colour) {
  double s = kHatchSpacing * d.unit, w = d.unit;
  cairo_rectangle_t tile{0, 0, s, s};
  cairo_surface_t* surface =
      imageTiles(d)
          ? cairo_image_surface_create(colour != nullptr ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_A8,
                                       static_cast<int>(s), static_cast<int>(s))
          : cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &tile);
  cairo_t* cr = cairo_create(surface);
  if (crispHatch(d)) cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  if (colour != nullptr) {
    cairo_set_source_rgb(cr, colour->r / 255.0, colour->g / 255.0, colour->b / 255.0);
  }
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

/// Bytes a widened hatch tile takes at most.
constexpr size_t kWideTileBytes = size_t{1} << 18;

/// Lays an image tile side by side with itself until it spans `across` pixels (or
/// kWideTileBytes). The pixel at each place of the picture stays the one the narrow tile
/// repeats there; pixman composites a repeated tile a tile's width at a time, so a hatch
/// across a wide area takes one call a row instead of dozens.
void widen(cairo_pattern_t*& pattern, int across) {
  cairo_surface_t* tile = nullptr;
  cairo_pattern_get_surface(pattern, &tile);
  cairo_surface_flush(tile);
  int side = cairo_image_surface_get_width(tile), tall = cairo_image_surface_get_height(tile);
  if (side <= 0 || tall <= 0 || cairo_image_surface_get_format(tile) != CAIRO_FORMAT_ARGB32) {
    return;
  }
  size_t bound = kWideTileBytes / (static_cast<size_t>(side) * static_cast<size_t>(tall) * 4);
  size_t copies = std::min<size_t>((static_cast<size_t>(std::max(across, 1)) + side - 1) / side,
                                   std::max<size_t>(bound, 1));
  if (copies <= 1) return;
  cairo_surface_t* wide = cairo_image_surface_create(
      CAIRO_FORMAT_ARGB32, static_cast<int>(copies * static_cast<size_t>(side)), tall);
  if (cairo_surface_status(wide) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(wide);
    return;
  }
  cairo_surface_flush(wide);
  const unsigned char* from = cairo_image_surface_get_data(tile);
  unsigned char* to = cairo_image_surface_get_data(wide);
  int fromStride = cairo_image_surface_get_stride(tile),
      toStride = cairo_image_surface_get_stride(wide);
  size_t rowBytes = static_cast<size_t>(side) * 4;
  for (int y = 0; y < tall; ++y) {
    for (size_t k = 0; k < copies; ++k) {
      std::memcpy(to + static_cast<size_t>(y) * toStride + k * rowBytes,
                  from + static_cast<size_t>(y) * fromStride, rowBytes);
    }
  }
  cairo_surface_mark_dirty(wide);
  cairo_pattern_t* widened = cairo_pattern_create_for_surface(wide);
  cairo_surface_destroy(wide);
  cairo_pattern_set_extend(widened, CAIRO_EXTEND_REPEAT);
  cairo_pattern_destroy(pattern);
  pattern = widened;
}

/// Boxes up to this many pixels are hatched through a mask of their own.
constexpr long kMaskPixels = 1 << 15;

/// A hatch on a raster, in one composite: the area's coverage of its box (cairo fills it
/// into an A8 mask) times the tile's coverage lets the colour through onto the picture. The
/// same pixels, to rounding, as filling with the coloured tile, which cairo composites a span
/// at a time, several times slower. False, the path kept, when the box is too large.
bool hatchThroughMask(Drawing& d, const Path& path, const Emit& how, const FillStyle& style) {
  cairo_t* cr = d.cr;
  double x0, y0, x1, y1;
  cairo_path_extents(cr, &x0, &y0, &x1, &y1);
  int left = static_cast<int>(std::floor(std::max(x0, 0.0)));
  int top = static_cast<int>(std::floor(std::max(y0, 0.0)));
  int right = static_cast<int>(std::ceil(std::min(x1, static_cast<double>(d.width))));
  int bottom = static_cast<int>(std::ceil(std::min(y1, static_cast<double>(d.height))));
  if (right <= left || bottom <= top) {
    cairo_new_path(cr);
    return true;
  }
  if (static_cast<long>(right - left) * (bottom - top) > kMaskPixels) return false;
  cairo_pattern_t*& tile = d.hatchMasks[style.hatch];
  if (tile == nullptr) tile = hatchPattern(d, style.hatch, nullptr);
  cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, right - left, bottom - top);
  if (cairo_surface_status(mask) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(mask);
    return false;
  }
  cairo_t* m = cairo_create(mask);
  cairo_translate(m, -left, -top);
  if (d.plain) {
    cairo_path_t* area = cairo_copy_path(cr);
    cairo_append_path(m, area);
    cairo_path_destroy(area);
  } else {
    // The path set again: a point less the box's corner is exact (the corner is 0, or a
    // whole number no more than a rounding above the least point), so cairo rounds it to
    // the same 1/256 as it rounded the point on the picture.
    setPath(m, path, how);
  }
  cairo_new_path(cr);
  cairo_set_fill_rule(m, cairo_get_fill_rule(cr));
  if (crispHatch(d)) cairo_set_antialias(m, CAIRO_ANTIALIAS_NONE);
  cairo_fill(m);
  cairo_destroy(m);
  cairo_surface_flush(mask);
  // The coverage times the tile's, rounded as pixman multiplies them: each tile row that the
  // box's rows take laid across the box once. A tile row with nothing in it clears the rows
  // whole; one all opaque leaves their coverage as it is (255 times v rounds back to v).
  cairo_surface_t* tileImage = nullptr;
  cairo_pattern_get_surface(tile, &tileImage);
  cairo_surface_flush(tileImage);
  int side = cairo_image_surface_get_width(tileImage);
  int tileStride = cairo_image_surface_get_stride(tileImage);
  const unsigned char* tiles = cairo_image_surface_get_data(tileImage);
  size_t width = static_cast<size_t>(right - left);
  enum class Row : uint8_t { mixed, blank, full };
  std::vector<Row> kinds(static_cast<size_t>(side), Row::mixed);
  std::vector<uint8_t> across(static_cast<size_t>(side) * width);
  for (int k = 0; k < std::min(side, bottom - top); ++k) {
    int ty = (top + k) % side;
    const unsigned char* from = tiles + static_cast<size_t>(ty) * tileStride;
    auto end = from + side;
    if (std::all_of(from, end, [](unsigned char v) { return v == 0; })) {
      kinds[ty] = Row::blank;
    } else if (std::all_of(from, end, [](unsigned char v) { return v == 255; })) {
      kinds[ty] = Row::full;
    } else {
      uint8_t* to = across.data() + static_cast<size_t>(ty) * width;
      for (size_t x = 0, t = static_cast<size_t>(left % side); x < width; t = 0) {
        size_t n = std::min(static_cast<size_t>(side) - t, width - x);
        std::memcpy(to + x, from + t, n);
        x += n;
      }
    }
  }
  int stride = cairo_image_surface_get_stride(mask);
  unsigned char* cover = cairo_image_surface_get_data(mask);
  for (int y = top; y < bottom; ++y) {
    uint8_t* row = cover + static_cast<size_t>(y - top) * stride;
    Row kind = kinds[static_cast<size_t>(y % side)];
    if (kind == Row::full) continue;
    if (kind == Row::blank) {
      std::memset(row, 0, width);
      continue;
    }
    const uint8_t* by = across.data() + static_cast<size_t>(y % side) * width;
    for (size_t x = 0; x < width; ++x) {
      uint16_t v = static_cast<uint16_t>(row[x] * by[x] + 0x80);
      row[x] = static_cast<uint8_t>(((v >> 8) + v) >> 8);
    }
  }
  cairo_surface_mark_dirty(mask);
  cairo_set_source_rgb(cr, style.colour.r / 255.0, style.colour.g / 255.0, style.colour.b / 255.0);
  cairo_mask_surface(cr, mask, left, top);
  cairo_surface_destroy(mask);
  return true;
}

}  // namespace

void fillPath(Drawing& d, const Path& path, const FillStyle& style) {
  if (d.cr == nullptr || path.empty()) return;
  cairo_t* cr = d.cr;
  cairo_set_fill_rule(cr, style.evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
  Emit how;
  how.forFill = true;
  setPath(cr, path, how);
  if (style.hatch != 0 && imageTiles(d) && hatchThroughMask(d, path, how, style)) return;
  bool crisp = style.hatch != 0 && crispHatch(d);
  if (style.hatch != 0) {
    // Made once a walk for each style and colour.
    uint64_t key = static_cast<uint64_t>(style.hatch) << 24 |
                   static_cast<uint64_t>(style.colour.r) << 16 |
                   static_cast<uint64_t>(style.colour.g) << 8 | style.colour.b;
    cairo_pattern_t*& pattern = d.hatches[key];
    if (pattern == nullptr) {
      pattern = hatchPattern(d, style.hatch, &style.colour);
      if (imageTiles(d) && !d.plain) widen(pattern, d.width);
    }
    cairo_set_source(cr, pattern);
  } else {
    cairo_set_source_rgb(cr, style.colour.r / 255.0, style.colour.g / 255.0,
                         style.colour.b / 255.0);
  }
  if (crisp) cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  cairo_fill(cr);
  if (crisp) cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
}

}  // namespace rastel::truecolour
