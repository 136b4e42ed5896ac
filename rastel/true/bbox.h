// The box of a picture's points, for pictures without a VDC Extent: the primitives of the
// picture body are read ahead and the stream is put back where it was.
#pragma once

#include <cstdio>
#include <optional>
#include <utility>

#include "rastel/true/drawing.h"

namespace rastel::truecolour {

/// The box of the points that the primitives up to End Picture place, read from the current
/// position with the precisions in `state`; nullopt when there are none or the stream cannot
/// be put back. The stream's position is unchanged.
std::optional<std::pair<Point, Point>> pictureBox(std::FILE* in, const PictureState& state);

}  // namespace rastel::truecolour
