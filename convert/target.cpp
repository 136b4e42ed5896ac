/*
 * Sorts tintwork's targets into line art, told by a leading "Z" alone, and numbered codes, which
 * must match whole: "Z" is a target, "1" is not.
 */
#include "convert/target.h"

#include <algorithm>
#include <array>

namespace road {
namespace {

constexpr std::array<std::string_view, 15> kCodes = {"01", "02", "03", "04", "05", "06", "07", "08",
                                                     "09", "10", "11", "12", "13", "14", "15"};

/// The format code of line art.
constexpr std::string_view kLineArtCode = "15";

bool isLineArt(std::string_view target) { return !target.empty() && target.front() == 'Z'; }

}  // namespace

bool isTarget(std::string_view target) {
  return isLineArt(target) || std::find(kCodes.begin(), kCodes.end(), target) != kCodes.end();
}

// An argument that isTarget refuses comes back unchanged. Except for line art, the view still
// points at the caller's characters.
std::string_view formatCode(std::string_view target) {
  return isLineArt(target) ? kLineArtCode : target;
}

}  // namespace road
