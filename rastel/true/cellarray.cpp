/*
 * Decodes the colours of a cell array, packed or as runs, into one list, row after row, and then
 * paints them. Painting goes backwards: each pixel near the parallelogram is mapped to the cell
 * under its centre, so rotated and skewed arrays get no holes. Nothing is drawn unless every cell
 * was decoded.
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

}  // namespace

void drawCellArray(Drawing& d, Params& p) {
  Point cp = p.p(), cq = p.p(), cr = p.p();
  long nx = p.i(), ny = p.i(), local = p.i();
  int mode = p.e();
  if (!p.ok() || nx < 1 || ny < 1 || nx > kMaxCells || ny > kMaxCells || nx * ny > kMaxCells)
    return;
  int bits = static_cast<int>(local);
  // A local precision of 0 means the one in force for the picture.
  if (bits == 0)
    bits = d.now.precisions.directColour ? d.now.precisions.colour : d.now.precisions.colourIndex;
  if (!readableCellWidth(bits)) return;
  // A packed array must hold every cell before any is stored.
  int cellBits = d.now.precisions.directColour ? 3 * bits : bits;
  // For example, 100 x 10 direct cells of 3 * 8 bits need 24000 bits, so 3000 bytes must remain.
  if (mode == 1 && static_cast<double>(nx) * static_cast<double>(ny) * cellBits >
                       8.0 * static_cast<double>(p.remaining()))
    return;

  std::vector<img::Rgb> cells;
  // Runs can claim many cells with few bytes, so their first reservation is capped and the list
  // grows as data really arrives.
  cells.reserve(static_cast<size_t>(mode == 1 ? nx * ny : std::min(nx * ny, 65536L)));
  for (long row = 0; row < ny && p.ok(); ++row) {
    if (mode == 1) {
      for (long col = 0; col < nx; ++col) cells.push_back(cellColour(d, p, bits));
    } else {
      long filled = 0;
      while (filled < nx && p.ok() && p.remaining() > 0) {
        long count = p.i();
        img::Rgb colour = cellColour(d, p, bits);
        if (!p.ok()) break;
        // A run may not pass the end of its row: with 8 of 10 cells filled, a count of 5 becomes
        // 2, and a negative one 0.
        count = std::clamp(count, 0L, nx - filled);
        cells.insert(cells.end(), static_cast<size_t>(count), colour);
        filled += count;
      }
      if (filled < nx) break;
    }
    // Each row starts on a word boundary, in both forms.
    p.alignWord();
  }
  if (cells.size() != static_cast<size_t>(nx * ny)) return;

  Pixel a = d.mapping.map(cp), q = d.mapping.map(cq), r = d.mapping.map(cr);
  // Cell (u, v): a + u (r - a) + v (q - r), u along the rows, v down the columns.
  double ux = r.x - a.x, uy = r.y - a.y, vx = q.x - r.x, vy = q.y - r.y;
  double det = ux * vy - uy * vx;
  // Corners on one line give a zero determinant and no area; the negated comparison also catches
  // NaN.
  if (!(std::fabs(det) > 1e-12) || !std::isfinite(det)) return;
  const PixelBox& box = d.canvas->clipBox();
  // The last value is the fourth corner, opposite r.
  double minX = std::min({a.x, q.x, r.x, a.x + q.x - r.x}),
         maxX = std::max({a.x, q.x, r.x, a.x + q.x - r.x});
  double minY = std::min({a.y, q.y, r.y, a.y + q.y - r.y}),
         maxY = std::max({a.y, q.y, r.y, a.y + q.y - r.y});
  auto within = [](double v, int low, int high) {
    // Clamped while still a double, since converting a value outside the range of int is
    // undefined.
    return static_cast<int>(std::clamp(v, static_cast<double>(low), static_cast<double>(high)));
  };
  int x0 = within(std::floor(minX), box.x0, box.x1), x1 = within(std::ceil(maxX), box.x0, box.x1);
  int y0 = within(std::floor(minY), box.y0, box.y1), y1 = within(std::ceil(maxY), box.y0, box.y1);
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      double px = x + 0.5 - a.x, py = y + 0.5 - a.y;
      // Solves for the pixel centre by Cramer's rule. With a = (0, 0), r = (10, 0), q = (10, 20),
      // det is 200 and pixel (2, 5) gives u = 0.25 and v = 0.275; in a 4 x 4 array that is column
      // 1, row 1, cell 5.
      double u = (px * vy - py * vx) / det, v = (ux * py - uy * px) / det;
      if (u < 0 || u >= 1 || v < 0 || v >= 1) continue;
      // The product can round up to nx although u is below 1.
      long i = std::min(nx - 1, static_cast<long>(u * static_cast<double>(nx)));
      long j = std::min(ny - 1, static_cast<long>(v * static_cast<double>(ny)));
      d.canvas->pixel(x, y, cells[static_cast<size_t>(j * nx + i)]);
    }
  }
}

}  // namespace rastel::truecolour
