#include "mfbuild/textcheck.h"

#include <array>

namespace mfbuild {
namespace {

/// The control characters a text line may hold.
constexpr std::array<char, 5> kTextControls{'\t', '\v', '\f', '\r', '\x1A'};

bool isTextByte(unsigned char c) {
  if (c >= 0x20) return true;
  for (char allowed : kTextControls) {
    if (static_cast<unsigned char>(allowed) == c) return true;
  }
  return false;
}

}  // namespace

bool maybeTextLine(std::string_view line) {
  for (char c : line) {
    if (!isTextByte(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

}  // namespace mfbuild
