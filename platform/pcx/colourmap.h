// The colour maps of the header: as the toolkit writes it and as a palette sets it.
#pragma once

#include <cstdint>

#include "platform/graphics/graphics.h"
#include "platform/pcx/display.h"

namespace pcx {

/// The 48-byte map that the writer puts in a new file for the display type: CGA from the
/// colour register, 2-colour black and white, EGA the default palette, VGA the colour
/// registers that the palette selects, times 4.
void toolkitMap(const DisplayType& display, const bgi::Screen& screen, uint8_t* map);

/// The 48-byte map of 16 palette values: EGA (and 2-colour) types encode 6-bit rgbRGB
/// values as 00h/55h/AAh/FFh per primary, VGA looks them up in the default colour
/// registers times 4, CGA takes value 0 as the background and value 1 as palette bit
/// times 2 plus intensity bit.
void paletteMap(const DisplayType& display, const unsigned char* pal, uint8_t* map);

}  // namespace pcx
