/*
 * Holds an RGB raster, three bytes a pixel and row after row, and limits drawing to a clip box.
 * clip() cuts that box to the image, and pixel and span compare only with the box; span also asks
 * Paint::covers about each pixel when the paint is hatched.
 */
#include "rastel/true/canvas.h"

#include <algorithm>

namespace rastel::truecolour {

namespace {

int mod(int a, int m) {
  // The remainder takes the sign of a, so -3 with m = 8 gives -3, moved up to 5. Hatch lines thus
  // stay evenly spaced where x - y is negative.
  int r = a % m;
  return r < 0 ? r + m : r;
}

}  // namespace

bool Paint::covers(int x, int y) const {
  // A spacing of 1 would paint every pixel, and 0 would divide by zero.
  int s = spacing < 2 ? 2 : spacing;
  switch (hatch) {
    case 1:
      return mod(y, s) == 0;
    case 2:
      return mod(x, s) == 0;
    case 3:
      return mod(x + y, s) == 0;
    case 4:
      return mod(x - y, s) == 0;
    case 5:
      return mod(x, s) == 0 || mod(y, s) == 0;
    case 6:
      return mod(x + y, s) == 0 || mod(x - y, s) == 0;
    default:
      return true;
  }
}

Canvas::Canvas(int width, int height, img::Rgb background) {
  image_.width = width;
  image_.height = height;
  image_.rgb.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
  for (size_t i = 0; i < image_.rgb.size(); i += 3) {
    image_.rgb[i] = background.r;
    image_.rgb[i + 1] = background.g;
    image_.rgb[i + 2] = background.b;
  }
  clip_ = {0, 0, width, height};
}

void Canvas::clip(PixelBox box) {
  clip_.x0 = std::max(box.x0, 0);
  clip_.y0 = std::max(box.y0, 0);
  clip_.x1 = std::min(box.x1, image_.width);
  clip_.y1 = std::min(box.y1, image_.height);
}

void Canvas::pixel(int x, int y, img::Rgb colour) {
  if (x < clip_.x0 || x >= clip_.x1 || y < clip_.y0 || y >= clip_.y1) return;
  uint8_t* p = &image_.rgb[(static_cast<size_t>(y) * image_.width + x) * 3];
  p[0] = colour.r;
  p[1] = colour.g;
  p[2] = colour.b;
}

void Canvas::span(int y, int x0, int x1, const Paint& paint) {
  if (y < clip_.y0 || y >= clip_.y1) return;
  x0 = std::max(x0, clip_.x0);
  x1 = std::min(x1, clip_.x1);
  uint8_t* p = &image_.rgb[(static_cast<size_t>(y) * image_.width + std::max(x0, 0)) * 3];
  for (int x = x0; x < x1; ++x, p += 3) {
    // The pointer advances in the loop header, so skipped pixels still move it on.
    if (paint.hatch != 0 && !paint.covers(x, y)) continue;
    p[0] = paint.colour.r;
    p[1] = paint.colour.g;
    p[2] = paint.colour.b;
  }
}

}  // namespace rastel::truecolour
