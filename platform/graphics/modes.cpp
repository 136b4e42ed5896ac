#include "platform/graphics/modes.h"

#include <array>

#include "platform/graphics/graphics.h"

namespace bgi {
namespace {

// CGA modes 0-3 are 320 x 200 with the four palette and intensity combinations,
// mode 4 is 640 x 200 in two colours. The EGA with 64 KB has only its 640 x 200 mode.
constexpr std::array<ModeInfo, 11> kModes{{
    {kCGA, 0, 320, 200, 4, 0, 1},
    {kCGA, 1, 320, 200, 4, 1, 1},
    {kCGA, 2, 320, 200, 4, 0, 0},
    {kCGA, 3, 320, 200, 4, 1, 0},
    {kCGA, 4, 640, 200, 2, 0, 0},
    {kEGA, 0, 640, 200, 16, 0, 0},
    {kEGA, 1, 640, 350, 16, 0, 0},
    {kEGA64, 0, 640, 200, 16, 0, 0},
    {kVGA, 0, 640, 200, 16, 0, 0},
    {kVGA, 1, 640, 350, 16, 0, 0},
    {kVGA, 2, 640, 480, 16, 0, 0},
}};

}  // namespace

const ModeInfo* findMode(int driver, int mode) {
  for (const ModeInfo& m : kModes) {
    if (m.driver == driver && m.mode == mode) return &m;
  }
  return nullptr;
}

bool knownDriver(int driver) {
  for (const ModeInfo& m : kModes) {
    if (m.driver == driver) return true;
  }
  return false;
}

}  // namespace bgi
