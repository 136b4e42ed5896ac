/*
 * Computes scale and offsets from two boxes, then the window around the scaled picture. The
 * metafile's y grows upwards and the screen's downwards, so yoffset marks the bottom edge and
 * heights are subtracted from it.
 */
#include "rastel/placement.h"

#include <algorithm>

namespace rastel {

int truncate16(long double value) {
  // Clamping comes first because converting a value outside int's range is undefined.
  return static_cast<int>(std::clamp(value, -32768.0L, 32767.0L));
}

int truncate16(double value) { return static_cast<int>(std::clamp(value, -32768.0, 32767.0)); }

Placement placePicture(const limit& bboxCGM, int pwidth, int pheight) {
  Placement p{};
  p.bboxPCX.min = {5, 5};
  p.bboxPCX.max = {static_cast<int16_t>(pwidth - 5), static_cast<int16_t>(pheight - 5)};
  int pcxWidth = span(p.bboxPCX.min.x, p.bboxPCX.max.x) + 1;
  int pcxHeight = span(p.bboxPCX.min.y, p.bboxPCX.max.y) + 1;
  // Both edges count, so a single point has extent 1 and the divisions below stay defined.
  int cgmWidth = span(bboxCGM.min.x, bboxCGM.max.x) + 1;
  int cgmHeight = span(bboxCGM.min.y, bboxCGM.max.y) + 1;

  auto horizontal_scale = static_cast<double>(static_cast<long double>(pcxWidth) / cgmWidth);
  auto vertical_scale = static_cast<double>(static_cast<long double>(pcxHeight) / cgmHeight);
  p.scale = std::min(horizontal_scale, vertical_scale);
  p.imgWidth = truncate16(static_cast<long double>(cgmWidth) * p.scale);
  p.imgHeight = truncate16(static_cast<long double>(cgmHeight) * p.scale);

  p.xoffset = p.bboxPCX.min.x;
  p.yoffset = p.bboxPCX.max.y;
  // Half the spare room goes to each side: a 1280 by 640 box in 640 by 480 gets scale 0.5 and
  // height 320, so yoffset moves up 80.
  if (p.imgWidth < pcxWidth) p.xoffset += (pcxWidth - p.imgWidth) / 2;
  if (p.imgHeight < pcxHeight) p.yoffset -= (pcxHeight - p.imgHeight) / 2;
  return p;
}

Window pictureWindow(const limit& bboxCGM, double scale, int xoffset, int yoffset) {
  constexpr float kMargin = 5.0f;
  long double height = span(bboxCGM.min.y, bboxCGM.max.y);
  long double width = span(bboxCGM.min.x, bboxCGM.max.x);
  Window w{};
  w.x1 = xoffset - 5;
  w.y1 = truncate16(yoffset - height * scale - kMargin);
  w.x2 = truncate16(width * scale + xoffset + kMargin);
  w.y2 = yoffset + 5;
  return w;
}

}  // namespace rastel
