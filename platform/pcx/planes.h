// Plane lines as the display type's video memory holds them.
#pragma once

#include <cstdint>
#include <span>

#include "platform/graphics/graphics.h"
#include "platform/pcx/display.h"

namespace pcx {

/// Fills `out` with the bytes of one plane of screen row y from the byte holding pixel x
/// on: at 1 bit per pixel bit p of each colour number (so plane 0 is its lowest bit), at 2
/// bits the colour number's two low bits, leftmost pixel in the highest bits. Pixels beyond
/// the display's width or outside the drawn raster read as colour 0.
void readPlaneLine(const bgi::Screen& screen, const DisplayType& display, int plane, int y, int x,
                   std::span<uint8_t> out);

/// The same for every plane of the display at once: plane p's line is the
/// `bytesPerPlane` bytes of `out` from p * bytesPerPlane on.
void readPlaneLines(const bgi::Screen& screen, const DisplayType& display, int y, int x,
                    size_t bytesPerPlane, std::span<uint8_t> out);

}  // namespace pcx
