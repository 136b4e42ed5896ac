// The mapping from VDC to image pixels: the extent fitted into the image keeping its aspect
// ratio, centred, y up (a flipped extent flips the picture).
#pragma once

#include "rastel/true/params.h"

namespace rastel::truecolour {

/// A point in image pixels, continuous: pixel (i, j) covers [i, i+1) × [j, j+1), y down.
struct Pixel {
  double x = 0, y = 0;  ///< pixels across and down
};

/// VDC to pixels for one picture.
struct Mapping {
  double scale = 1;   ///< pixels per VDC unit
  double signX = 1;   ///< -1 when the extent runs right to left
  double signY = 1;   ///< -1 when the extent runs top to bottom
  Point centre;       ///< VDC at the image centre
  double width = 0;   ///< image width, pixels
  double height = 0;  ///< image height, pixels

  /// The pixel position of a VDC point.
  Pixel map(Point p) const {
    return {width / 2 + (p.x - centre.x) * scale * signX,
            height / 2 - (p.y - centre.y) * scale * signY};
  }
  /// A VDC length in pixels.
  double length(double vdc) const { return vdc * scale; }
  /// A VDC direction as an image direction (not normalised).
  Pixel direction(double dx, double dy) const { return {dx * signX, -dy * signY}; }
};

/// Fits the extent from `a` to `b` into a `width` × `height` image. A degenerate extent takes
/// the scale of its other side, or 1 when both sides are empty.
Mapping fitExtent(Point a, Point b, int width, int height);

}  // namespace rastel::truecolour
