#include "platform/pcx/display.h"

#include <array>

namespace pcx {
namespace {

constexpr std::array<DisplayType, 7> kDisplays{{
    {0, 320, 200, 2, 1, MapKind::kCga},   // CGA 320 x 200, 4 colours (BIOS mode 4)
    {1, 640, 200, 1, 1, MapKind::kMono},  // CGA 640 x 200, 2 colours (BIOS mode 6)
    {3, 640, 200, 1, 4, MapKind::kEga},   // EGA 640 x 200, 16 colours (BIOS mode 0Eh)
    {4, 640, 350, 1, 1, MapKind::kMono},  // EGA 640 x 350, 2 colours (BIOS mode 0Fh)
    {5, 640, 350, 1, 4, MapKind::kEga},   // EGA 640 x 350, 16 colours (BIOS mode 10h)
    {6, 640, 480, 1, 1, MapKind::kMono},  // VGA 640 x 480, 2 colours (BIOS mode 11h)
    {7, 640, 480, 1, 4, MapKind::kVga},   // VGA 640 x 480, 16 colours (BIOS mode 12h)
}};

}  // namespace

const DisplayType* findDisplay(int type) {
  for (const DisplayType& d : kDisplays) {
    if (d.type == type) return &d;
  }
  return nullptr;
}

}  // namespace pcx
