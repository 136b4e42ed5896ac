/*
 * Reads a cell array's corners, size and colours from the element's parameters, gathers the
 * colours in a temporary cairo image and paints that image once through a matrix that lays it over
 * the parallelogram. The parameters are read once, front to back, so thinning to the kept rows and
 * columns happens during the reading. An element that is malformed, degenerate or cut short leaves
 * the picture as it was, since painting waits for the last row.
 */
#include "rastel/true/cellarray.h"

#include <algorithm>
#include <cmath>

namespace rastel::truecolour {

namespace {

/// Reads one cell's colour at the local precision.
img::Rgb cellColour(Drawing& d, Params& p, int bits) {
  if (d.now.precisions.directColour) {
    DirectColour c;
    c.r = p.bitsField(bits);
    c.g = p.bitsField(bits);
    c.b = p.bitsField(bits);
    return d.now.colours.direct(c, bits);
  }
  return d.now.colours.indexed(p.bitsField(bits));
}

bool readableCellWidth(int bits) {
  constexpr int kWidths[] = {1, 2, 4, 8, 16, 24, 32};
  return std::find(std::begin(kWidths), std::end(kWidths), bits) != std::end(kWidths);
}

/// Which of `n` cells each of `kept` samples takes: the one under the sample's centre.
long sampled(long index, long kept, long n) {
  // With n = 10 and kept = 4 the samples take cells 1, 3, 6 and 8. As kept never exceeds n, the
  // results rise strictly, so the reading loops need to watch for only one sample at a time.
  return std::min(n - 1, static_cast<long>((static_cast<double>(index) + 0.5) *
                                           static_cast<double>(n) / static_cast<double>(kept)));
}

/// Cells kept along a side of `length` units.
long keptCells(long n, double length) {
  double most = std::isfinite(length) ? std::ceil(2 * length) + 1 : 1;
  return std::clamp(static_cast<long>(std::min(most, static_cast<double>(kMaxImageSide))), 1L, n);
}

}  // namespace

void drawCellArray(Drawing& d, Params& p) {
  Point cp = p.p(), cq = p.p(), cr = p.p();
  long nx = p.i(), ny = p.i(), local = p.i();
  int mode = p.e();
  if (!p.ok() || nx < 1 || ny < 1) return;
  int bits = static_cast<int>(local);
  if (bits == 0)
    bits = d.now.precisions.directColour ? d.now.precisions.colour : d.now.precisions.colourIndex;
  if (!readableCellWidth(bits)) return;
  // A packed array must hold every cell before any is read.
  int cellBits = d.now.precisions.directColour ? 3 * bits : bits;
  // Computed in double, where huge counts cannot overflow: 100 by 100 cells of 24 bits need 240000
  // bits, or 30000 bytes. Run-length data is not measured, as one run can stand for many cells.
  if (mode == 1 && static_cast<double>(nx) * static_cast<double>(ny) * cellBits >
                       8.0 * static_cast<double>(p.remaining()))
    return;

  Pixel a = d.mapping.map(cp), q = d.mapping.map(cq), r = d.mapping.map(cr);
  // Cell (u, v): a + u (r - a) + v (q - r), u along the rows, v down the columns.
  double ux = r.x - a.x, uy = r.y - a.y, vx = q.x - r.x, vy = q.y - r.y;
  double det = ux * vy - uy * vx;
  constexpr double kReach = 1 << 22;
  for (Pixel corner : {a, q, r, Pixel{a.x + vx, a.y + vy}}) {
    if (!(std::fabs(corner.x) < kReach && std::fabs(corner.y) < kReach)) return;
  }
  // A flat parallelogram gives a matrix without an inverse, which would put the cairo context into
  // a lasting error state.
  if (!(std::fabs(det) > 1e-12) || !std::isfinite(det)) return;
  long mx = keptCells(nx, std::hypot(ux, uy)), my = keptCells(ny, std::hypot(vx, vy));

  cairo_surface_t* image =
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(mx), static_cast<int>(my));
  if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(image);
    return;
  }
  unsigned char* data = cairo_image_surface_get_data(image);
  int stride = cairo_image_surface_get_stride(image);
  auto put = [](uint32_t* row, long at, img::Rgb c) {
    row[at] = static_cast<uint32_t>(c.r) << 16 | static_cast<uint32_t>(c.g) << 8 | c.b;
  };
  long nextRow = 0;  // the image row the next kept cell row fills
  bool whole = true;
  for (long row = 0; row < ny && whole; ++row) {
    bool kept = nextRow < my && sampled(nextRow, my, ny) == row;
    // After the last kept row this points just past the image; `kept` is then false, so nothing is
    // written through it.
    auto* out = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(nextRow) * stride);
    long nextCol = 0;
    if (mode == 1) {
      for (long col = 0; col < nx; ++col) {
        img::Rgb colour = cellColour(d, p, bits);
        for (; kept && nextCol < mx && sampled(nextCol, mx, nx) == col; ++nextCol)
          put(out, nextCol, colour);
      }
    } else {
      long filled = 0;
      while (filled < nx && p.ok() && p.remaining() > 0) {
        long count = p.i();
        img::Rgb colour = cellColour(d, p, bits);
        if (!p.ok()) break;
        // With nx = 10, runs of 3 and 9 fill 3 and then 10 cells. A zero or negative count adds
        // nothing, which is why the loop also ends when the data runs out.
        filled += std::clamp(count, 0L, nx - filled);
        for (; kept && nextCol < mx && sampled(nextCol, mx, nx) < filled; ++nextCol)
          put(out, nextCol, colour);
      }
      if (filled < nx) whole = false;
    }
    whole = whole && p.ok();
    if (kept) ++nextRow;
    p.alignWord();
  }
  if (whole && nextRow == my) {
    cairo_surface_mark_dirty(image);
    cairo_t* c = d.cr;
    cairo_save(c);
    cairo_matrix_t m;
    cairo_matrix_init(&m, ux / static_cast<double>(mx), uy / static_cast<double>(mx),
                      vx / static_cast<double>(my), vy / static_cast<double>(my), a.x, a.y);
    cairo_transform(c, &m);
    // The source is set after the transform because cairo ties a pattern to the user space in
    // force at that moment.
    cairo_set_source_surface(c, image, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(c), CAIRO_FILTER_NEAREST);
    cairo_rectangle(c, 0, 0, static_cast<double>(mx), static_cast<double>(my));
    cairo_fill(c);
    cairo_restore(c);
  }
  cairo_surface_destroy(image);
}

}  // namespace rastel::truecolour
