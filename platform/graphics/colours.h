// Palette hardware as data: the EGA/VGA defaults and the CGA colour sets.
#pragma once

#include <array>
#include <cstdint>

#include "platform/graphics/graphics.h"

namespace bgi {

/// The 16 palette register values (6-bit rgbRGB) that a 16-colour mode set leaves.
extern const std::array<uint8_t, 16> kDefaultPalette;

/// The default VGA colour register for a 6-bit rgbRGB value: components 0, 21, 42, 63.
std::array<uint8_t, 3> defaultVgaRegister(uint8_t value);

/// The colour a 6-bit rgbRGB value shows on an EGA: components 00h, 55h, AAh, FFh.
Rgb egaRgb(uint8_t value);

/// The colour of one of the 16 standard colours (0 black ... 15 white).
Rgb standardRgb(int colour);

/// The standard colour number that CGA 320 x 200 colour 1, 2 or 3 shows.
int cgaForeground(int colour, int paletteBit, int intensityBit);

}  // namespace bgi
