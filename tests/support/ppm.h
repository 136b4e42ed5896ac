// Reading images back through netpbm, for tests: a tool turns the file into a PPM, which is
// parsed here.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "support/run.h"

namespace kt {

/// A decoded 8-bit picture: rows top to bottom, 3 bytes a pixel; width 0 when unreadable.
struct Ppm {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;

  /// The pixel at (x, y) as 0xRRGGBB.
  uint32_t at(int x, int y) const {
    size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
    return static_cast<uint32_t>(rgb[i] << 16 | rgb[i + 1] << 8 | rgb[i + 2]);
  }
};

/// Parses a binary PPM (P6), PGM (P5) or PBM (P4), largest value 255, as RGB; width 0 when
/// it is none of them. netpbm writes a picture of black and white only as PBM.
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
  const std::string_view magic = bytes.substr(0, 2);
  if (magic != "P6" && magic != "P5" && magic != "P4") return ppm;
  pos = 2;
  long w = number(), h = number(), max = magic == "P4" ? 1 : number();
  if (w <= 0 || h <= 0 || (magic != "P4" && max != 255) || pos >= bytes.size()) return ppm;
  ++pos;  // the one blank after the header
  const size_t width = static_cast<size_t>(w), height = static_cast<size_t>(h);
  const size_t rowBytes = magic == "P6" ? width * 3 : magic == "P5" ? width : (width + 7) / 8;
  if (bytes.size() - pos != rowBytes * height) return ppm;
  ppm.width = static_cast<int>(w);
  ppm.height = static_cast<int>(h);
  const auto* data = reinterpret_cast<const uint8_t*>(bytes.data() + pos);
  if (magic == "P6") {
    ppm.rgb.assign(data, data + rowBytes * height);
    return ppm;
  }
  // Grey or black and white: each value three times. Written by index, as the test code is
  // unoptimised and some pictures are large.
  const bool grey = magic == "P5";
  ppm.rgb.resize(width * height * 3);
  uint8_t* out = ppm.rgb.data();
  for (size_t y = 0; y < height; ++y) {
    const uint8_t* row = data + y * rowBytes;
    for (size_t x = 0; x < width; ++x) {
      const uint8_t v = grey ? row[x] : ((row[x / 8] >> (7 - x % 8)) & 1 ? 0 : 255);
      out[0] = out[1] = out[2] = v;
      out += 3;
    }
  }
  return ppm;
}

/// Runs a netpbm converter ("pngtopnm", "pcxtoppm") on the file and parses its output.
inline Ppm netpbm(const std::string& tool, const std::string& path) {
  RunResult r = run({"/usr/bin/" + tool, path});
  if (r.exitCode != 0) return {};
  return parsePpm(r.out);
}

}  // namespace kt
