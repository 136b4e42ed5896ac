// Areas filled by cairo: solid, or one of the hatch styles as a repeated tile, by the
// odd-even or the non-zero rule.
#pragma once

#include "rastel/true/drawing.h"

namespace rastel::truecolour {

/// How an area is filled.
struct FillStyle {
  img::Rgb colour{0, 0, 0};
  int hatch = 0;        ///< 0 solid; 1 to 6 the hatch styles
  bool evenOdd = true;  ///< odd-even rule; else non-zero
};

/// Fills the area that the parts of `path` enclose together.
void fillPath(Drawing& d, const Path& path, const FillStyle& style);

/// Units between hatch lines at one unit a nominal pixel.
constexpr double kHatchSpacing = 8;

}  // namespace rastel::truecolour
