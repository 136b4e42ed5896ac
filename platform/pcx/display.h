// The display types the writer knows: the video memory layout it reads for each.
#pragma once

namespace pcx {

/// How the toolkit fills the colour map of a display type.
enum class MapKind { kCga, kMono, kEga, kVga };

/// One display type: its display size, its video memory layout and its colour map kind.
struct DisplayType {
  int type;     ///< display type number
  int width;    ///< display width in pixels
  int height;   ///< display height in pixels
  int bitpx;    ///< bits per pixel in each plane
  int nplanes;  ///< planes
  MapKind map;  ///< colour map kind
};

/// The display type, or nullptr when the writer does not know it.
const DisplayType* findDisplay(int type);

/// The colour count of a display type's video mode.
inline int displayColours(const DisplayType& d) { return 1 << (d.bitpx * d.nplanes); }

}  // namespace pcx
