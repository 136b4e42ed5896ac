#include "rastel/true/stroke.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace rastel::truecolour {

namespace {

/// Dash cycles of the standard line types, in units of the line width (at least a pixel).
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

/// Cuts the segment to the box widened by a margin (Liang-Barsky); false when nothing is left.
bool clipSegment(Pixel& a, Pixel& b, const PixelBox& box, double margin) {
  double t0 = 0, t1 = 1, dx = b.x - a.x, dy = b.y - a.y;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {a.x - (box.x0 - margin), (box.x1 + margin) - a.x, a.y - (box.y0 - margin),
                       (box.y1 + margin) - a.y};
  for (int k = 0; k < 4; ++k) {
    if (p[k] == 0) {
      if (q[k] < 0) return false;
      continue;
    }
    double t = q[k] / p[k];
    if (p[k] < 0) {
      t0 = std::max(t0, t);
    } else {
      t1 = std::min(t1, t);
    }
    if (t0 > t1) return false;
  }
  Pixel start{a.x + t0 * dx, a.y + t0 * dy};
  Pixel end{a.x + t1 * dx, a.y + t1 * dy};
  // Ends so far apart that their difference overflows leave nothing to draw.
  if (!std::isfinite(start.x) || !std::isfinite(start.y) || !std::isfinite(end.x) ||
      !std::isfinite(end.y)) {
    return false;
  }
  a = start;
  b = end;
  return true;
}

bool finite(Pixel p) { return std::isfinite(p.x) && std::isfinite(p.y); }

/// A disc of the given radius as a ring.
Ring disc(Pixel c, double radius) {
  int n = std::clamp(static_cast<int>(radius * 2), 8, 64);
  Ring ring;
  for (int k = 0; k < n; ++k) {
    double a = 2 * std::numbers::pi * k / n;
    ring.push_back({c.x + radius * std::cos(a), c.y + radius * std::sin(a)});
  }
  return ring;
}

/// Draws one solid piece of the path.
void strokeSolid(Canvas& canvas, const std::vector<Pixel>& piece, const Pen& pen) {
  if (piece.empty()) return;
  const PixelBox& box = canvas.clipBox();
  if (pen.width <= 1.5) {
    if (piece.size() == 1) drawThinLine(canvas, piece[0], piece[0], pen.colour);
    for (size_t i = 0; i + 1 < piece.size(); ++i)
      drawThinLine(canvas, piece[i], piece[i + 1], pen.colour);
    return;
  }
  double half = pen.width / 2;
  Paint paint{pen.colour};
  for (size_t i = 0; i + 1 < piece.size(); ++i) {
    Pixel a = piece[i], b = piece[i + 1];
    if (!clipSegment(a, b, box, half + 1)) continue;
    double len = std::hypot(b.x - a.x, b.y - a.y);
    if (len > 0) {
      double nx = -(b.y - a.y) / len * half, ny = (b.x - a.x) / len * half;
      fillRings(canvas,
                {{{a.x + nx, a.y + ny},
                  {b.x + nx, b.y + ny},
                  {b.x - nx, b.y - ny},
                  {a.x - nx, a.y - ny}}},
                paint);
    }
  }
  // Round joins; a point that repeats the one before needs no second disc.
  for (size_t i = 0; i < piece.size(); ++i) {
    const Pixel& p = piece[i];
    if (i > 0 && std::fabs(p.x - piece[i - 1].x) < 0.25 && std::fabs(p.y - piece[i - 1].y) < 0.25)
      continue;
    if (p.x < box.x0 - half || p.x > box.x1 + half || p.y < box.y0 - half || p.y > box.y1 + half)
      continue;
    fillRings(canvas, {disc(p, half)}, paint);
  }
}

}  // namespace

void drawThinLine(Canvas& canvas, Pixel a, Pixel b, img::Rgb colour) {
  if (!finite(a) || !finite(b)) return;
  if (!clipSegment(a, b, canvas.clipBox(), 1)) return;
  // A position is in the pixel it falls in; one exactly on the image's far edge (a line along
  // the extent's right or bottom side) stays in the last pixel.
  const img::RgbImage& image = canvas.image();
  auto cell = [](double v, int limit) {
    int i = static_cast<int>(std::floor(v));
    return i == limit && v - limit < 1e-6 ? limit - 1 : i;
  };
  int x0 = cell(a.x, image.width), y0 = cell(a.y, image.height);
  int x1 = cell(b.x, image.width), y1 = cell(b.y, image.height);
  int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
  int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    canvas.pixel(x0, y0, colour);
    if (x0 == x1 && y0 == y1) break;
    int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y0 += sy;
    }
  }
}

std::vector<double> standardDashes(long lineType, double width) {
  double unit = std::max(1.0, width);
  for (const DashRow& row : kDashRows) {
    if (row.type != lineType) continue;
    std::vector<double> cycle = row.cycle;
    for (double& d : cycle) d *= unit;
    return cycle;
  }
  return {};
}

void strokePath(Canvas& canvas, const std::vector<Pixel>& path, bool closed, const Pen& pen) {
  std::vector<Pixel> points;
  for (const Pixel& p : path) {
    if (finite(p)) points.push_back(p);
  }
  if (points.empty()) return;
  if (closed && points.size() > 2) points.push_back(points.front());
  double total = 0;
  for (double d : pen.dashes) total += d;
  if (pen.dashes.size() < 2 || !(total > 0.5)) {
    strokeSolid(canvas, points, pen);
    return;
  }
  // Walk the path, cutting it into the "on" pieces of the cycle; the cycle runs on across
  // the vertices. Segments far outside the clip box are cut first, so a path of huge length
  // never walks more than the box's size in dashes.
  size_t dash = 0;
  double left = pen.dashes[0];
  std::vector<Pixel> piece{points[0]};
  const PixelBox& box = canvas.clipBox();
  double margin = pen.width + 1;
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    Pixel a = points[i], b = points[i + 1];
    Pixel ca = a, cb = b;
    if (!clipSegment(ca, cb, box, margin)) {
      // Out of sight: only the phase of the cycle moves on.
      double len = std::fmod(std::hypot(b.x - a.x, b.y - a.y), total);
      while (len > 0) {
        double step = std::min(len, left);
        len -= step;
        left -= step;
        if (left <= 0) {
          dash = (dash + 1) % pen.dashes.size();
          left = pen.dashes[dash];
        }
      }
      if (dash % 2 == 0)
        piece.assign(1, b);
      else
        piece.clear();
      continue;
    }
    double skipped = std::hypot(ca.x - a.x, ca.y - a.y);
    double lead = std::fmod(skipped, total);
    while (lead > 0) {
      double step = std::min(lead, left);
      lead -= step;
      left -= step;
      if (left <= 0) {
        dash = (dash + 1) % pen.dashes.size();
        left = pen.dashes[dash];
      }
    }
    if (skipped > 0) piece.assign(dash % 2 == 0 ? 1 : 0, ca);
    double len = std::hypot(cb.x - ca.x, cb.y - ca.y);
    double done = 0;
    while (len - done > 1e-9) {
      double step = std::min(len - done, left);
      done += step;
      left -= step;
      Pixel at{ca.x + (cb.x - ca.x) * done / len, ca.y + (cb.y - ca.y) * done / len};
      if (dash % 2 == 0) piece.push_back(at);
      if (left <= 1e-9) {
        if (dash % 2 == 0) strokeSolid(canvas, piece, pen);
        piece.clear();
        dash = (dash + 1) % pen.dashes.size();
        left = pen.dashes[dash];
        if (dash % 2 == 0) piece.push_back(at);
      }
    }
  }
  if (dash % 2 == 0 && piece.size() > 1) strokeSolid(canvas, piece, pen);
}

}  // namespace rastel::truecolour
