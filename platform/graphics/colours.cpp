#include "platform/graphics/colours.h"

namespace bgi {
namespace {

// Two bits of an rgbRGB value per primary: the strong bit (R, G, B in bits 2, 1, 0)
// and the weak one (r, g, b in bits 5, 4, 3); returns 0 to 3 in thirds of full.
int level(uint8_t value, int primary) {
  const int strong = (value >> (2 - primary)) & 1;
  const int weak = (value >> (5 - primary)) & 1;
  return strong * 2 + weak;
}

constexpr std::array<Rgb, 16> kStandard{{
    {0x00, 0x00, 0x00},
    {0x00, 0x00, 0xAA},
    {0x00, 0xAA, 0x00},
    {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00},
    {0xAA, 0x00, 0xAA},
    {0xAA, 0x55, 0x00},
    {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55},
    {0x55, 0x55, 0xFF},
    {0x55, 0xFF, 0x55},
    {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55},
    {0xFF, 0x55, 0xFF},
    {0xFF, 0xFF, 0x55},
    {0xFF, 0xFF, 0xFF},
}};

// CGA 320 x 200 colours 1 to 3 by palette bit, at low intensity.
constexpr int kCgaSets[2][3] = {{2, 4, 6}, {3, 5, 7}};

}  // namespace

const std::array<uint8_t, 16> kDefaultPalette{0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x14, 0x07,
                                              0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F};

std::array<uint8_t, 3> defaultVgaRegister(uint8_t value) {
  std::array<uint8_t, 3> rgb{};
  for (int p = 0; p < 3; ++p) rgb[p] = static_cast<uint8_t>(level(value, p) * 21);
  return rgb;
}

Rgb egaRgb(uint8_t value) {
  return {static_cast<uint8_t>(level(value, 0) * 0x55),
          static_cast<uint8_t>(level(value, 1) * 0x55),
          static_cast<uint8_t>(level(value, 2) * 0x55)};
}

Rgb standardRgb(int colour) { return kStandard[colour & 15]; }

int cgaForeground(int colour, int paletteBit, int intensityBit) {
  return kCgaSets[paletteBit & 1][(colour - 1) % 3] + (intensityBit ? 8 : 0);
}

}  // namespace bgi
