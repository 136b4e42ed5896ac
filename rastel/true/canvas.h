// The raster being drawn, with the clip box that every drawing operation keeps to.
#pragma once

#include "platform/image/image.h"

namespace rastel::truecolour {

/// A box of whole pixels [x0, x1) × [y0, y1).
struct PixelBox {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  /// True when the box holds no pixel.
  bool empty() const { return x0 >= x1 || y0 >= y1; }
};

/// A fill style tested per pixel: solid, or one of the hatch styles.
struct Paint {
  img::Rgb colour{0, 0, 0};
  int hatch = 0;    ///< 0 solid; 1 to 6 the hatch styles
  int spacing = 8;  ///< pixels between hatch lines
  /// True when the pixel (x, y) is painted.
  bool covers(int x, int y) const;
};

/// An RGB image and its clip box.
class Canvas {
 public:
  /// A picture of the size, filled with the background, clipped to itself.
  Canvas(int width, int height, img::Rgb background);

  /// Sets the clip box (cut to the image).
  void clip(PixelBox box);
  /// The clip box in force.
  const PixelBox& clipBox() const { return clip_; }
  /// Sets one pixel when it is inside the clip box.
  void pixel(int x, int y, img::Rgb colour);
  /// Paints pixels x0 to x1 - 1 of row y, cut to the clip box.
  void span(int y, int x0, int x1, const Paint& paint);

  /// The raster drawn so far.
  img::RgbImage& image() { return image_; }
  const img::RgbImage& image() const { return image_; }

 private:
  img::RgbImage image_;
  PixelBox clip_;
};

}  // namespace rastel::truecolour
