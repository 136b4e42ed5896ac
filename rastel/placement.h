// The arithmetic that fits a metafile's box into the screen's PCX box and
// finds the screen window the picture occupies. Products and sums are formed in
// extended precision and only then truncated; the scale is stored as a double.
#pragma once

#include "rastel/types.h"

namespace rastel {

/// Where the picture goes on the screen.
struct Placement {
  limit bboxPCX;  ///< (5, 5) to (pwidth - 5, pheight - 5)
  double scale;   ///< pixels per metafile unit, the smaller of the two ratios
  int imgWidth;   ///< picture width in pixels
  int imgHeight;  ///< picture height in pixels
  int xoffset;    ///< screen x of the picture's left edge
  int yoffset;    ///< screen y of the picture's bottom edge
};

/// A screen window, edges included.
struct Window {
  int x1, y1, x2, y2;
};

/// Truncates towards zero into the 16-bit range, saturating outside it.
int truncate16(long double value);
/// The same for a value in double precision.
int truncate16(double value);

/// The extent max - min of a box along one axis. Formed wide, so it equals the
/// 16-bit difference wherever that does not wrap.
constexpr int span(int16_t min, int16_t max) { return int{max} - int{min}; }

/// Fits `bboxCGM` into the PCX box of a drawing area of largest x `pwidth` and
/// largest y `pheight`, keeping its aspect ratio, centred in the other direction.
Placement placePicture(const limit& bboxCGM, int pwidth, int pheight);

/// The picture's extent with a margin of 5 pixels: the window saved as PCX.
Window pictureWindow(const limit& bboxCGM, double scale, int xoffset, int yoffset);

/// True when the box holds no point (the pre-scan found none).
constexpr bool isEmpty(const limit& box) { return box.min.x > box.max.x || box.min.y > box.max.y; }

}  // namespace rastel
