// Reading images back through netpbm, for tests: a tool turns the file into a PPM, which is
// parsed here.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "support/run.h"

namespace kt {

/// A decoded 8-bit PPM: rows top to bottom, 3 bytes a pixel; width 0 when unreadable.
struct Ppm {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;

  /// The pixel at (x, y) as 0xRRGGBB.
  uint32_t at(int x, int y) const {
    size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
    return static_cast<uint32_t>(rgb[i] << 16 | rgb[i + 1] << 8 | rgb[i + 2]);
  }
};

/// Parses a binary PPM (P6, largest value 255); width 0 when it is not one.
inline Ppm parsePpm(std::string_view bytes) {
  Ppm ppm;
  size_t pos = 0;
  auto number = [&]() -> long {
    while (pos < bytes.size()) {
      if (bytes[pos] == '#') {
        while (pos < bytes.size() && bytes[pos] != '\n') ++pos;
      } else if (bytes[pos] == ' ' || bytes[pos] == '\n' || bytes[pos] == '\r' ||
                 bytes[pos] == '\t') {
        ++pos;
      } else {
        break;
      }
    }
    long value = -1;
    while (pos < bytes.size() && bytes[pos] >= '0' && bytes[pos] <= '9') {
      value = (value < 0 ? 0 : value * 10) + (bytes[pos++] - '0');
    }
    return value;
  };
  if (bytes.substr(0, 2) != "P6") return ppm;
  pos = 2;
  long w = number(), h = number(), max = number();
  if (w <= 0 || h <= 0 || max != 255 || pos >= bytes.size()) return ppm;
  ++pos;  // the one blank after the largest value
  size_t size = static_cast<size_t>(w) * static_cast<size_t>(h) * 3;
  if (bytes.size() - pos != size) return ppm;
  ppm.width = static_cast<int>(w);
  ppm.height = static_cast<int>(h);
  ppm.rgb.assign(bytes.begin() + static_cast<long>(pos), bytes.end());
  return ppm;
}

/// Runs a netpbm converter ("pngtopnm", "pcxtoppm") on the file and parses its output.
inline Ppm netpbm(const std::string& tool, const std::string& path) {
  RunResult r = run({"/usr/bin/" + tool, path});
  if (r.exitCode != 0) return {};
  return parsePpm(r.out);
}

}  // namespace kt
