/*
 * Builds the 48-byte map of 16 red, green, blue triples, from the screen's state or from 16
 * palette values. Both entry points clear the map first, so entries their branch leaves alone are
 * black, then share the encoders below.
 */
#include "platform/pcx/colourmap.h"

#include <algorithm>
#include <array>

#include "platform/graphics/colours.h"
#include "platform/pcx/header.h"

namespace pcx {
namespace {

void cgaMap(int background, int paletteBit, int intensityBit, uint8_t* map) {
  // Background 9 becomes 90h, the colour in the high nibble.
  map[0] = static_cast<uint8_t>((background & 15) << 4);
  map[3] = static_cast<uint8_t>(((paletteBit & 1) * 2 + (intensityBit & 1)) << 5);
}

void egaEntry(uint8_t value, uint8_t* triple) {
  const bgi::Rgb c = bgi::egaRgb(value);
  triple[0] = c.r, triple[1] = c.g, triple[2] = c.b;
}

void registerEntry(const uint8_t* reg, uint8_t* triple) {
  // A 6-bit level reaches at most 63 * 4 = 252, not 255.
  for (int p = 0; p < 3; ++p) triple[p] = static_cast<uint8_t>((reg[p] & 63) * 4);
}

}  // namespace

void toolkitMap(const DisplayType& display, const bgi::Screen& screen, uint8_t* map) {
  std::fill(map, map + kMapSize, 0);
  switch (display.map) {
    case MapKind::kCga:
      cgaMap(screen.cgaBackground, screen.cgaPalette, screen.cgaIntensity, map);
      break;
    case MapKind::kMono:
      std::fill(map + 3, map + 6, 0xFF);
      break;
    case MapKind::kEga:
      for (int c = 0; c < 16; ++c) egaEntry(bgi::kDefaultPalette[c], map + 3 * c);
      break;
    case MapKind::kVga:
      for (int c = 0; c < 16; ++c)
        registerEntry(screen.vgaRegisters[screen.palette[c] & 63], map + 3 * c);
      break;
  }
}

void paletteMap(const DisplayType& display, const unsigned char* pal, uint8_t* map) {
  std::fill(map, map + kMapSize, 0);
  switch (display.map) {
    case MapKind::kCga:
      cgaMap(pal[0], pal[1] >> 1, pal[1], map);
      // A pal[1] of 2 splits into palette bit 1 and intensity 0, giving 2 << 5 = 64; cgaMap masks
      // off the higher bits.
      break;
    case MapKind::kMono:
    case MapKind::kEga:
      // Unlike in toolkitMap, mono takes all 16 entries from the palette here.
      for (int c = 0; c < 16; ++c) egaEntry(pal[c], map + 3 * c);
      break;
    case MapKind::kVga:
      for (int c = 0; c < 16; ++c)
        registerEntry(bgi::defaultVgaRegister(pal[c] & 63).data(), map + 3 * c);
      break;
  }
}

}  // namespace pcx
