// An independent reader of the PCX files the rasterizer writes, for tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kt {

/// A decoded PCX file: its header fields and its pixels as colour numbers.
struct PcxImage {
  bool valid = false;
  int bitpx = 0, nplanes = 0, bplin = 0;
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0, hres = 0, vres = 0;
  std::string clrma;                 ///< the 48 colour map bytes
  std::vector<std::vector<int>> px;  ///< rows y1..y2, columns x1..x2

  /// Colour number at a screen position; -1 outside the window.
  int at(int x, int y) const {
    if (x < x1 || x > x2 || y < y1 || y > y2) return -1;
    return px[y - y1][x - x1];
  }
};

inline int le16(const std::string& b, size_t at) {
  return static_cast<uint8_t>(b[at]) | (static_cast<uint8_t>(b[at + 1]) << 8);
}

/// Decodes a whole file; `valid` is false when it is not a well-formed PCX file.
inline PcxImage decodePcx(const std::string& b) {
  PcxImage img;
  if (b.size() < 128 || b[0] != 10 || b[1] != 5 || b[2] != 1) return img;
  img.bitpx = static_cast<uint8_t>(b[3]);
  img.x1 = le16(b, 4);
  img.y1 = le16(b, 6);
  img.x2 = le16(b, 8);
  img.y2 = le16(b, 10);
  img.hres = le16(b, 12);
  img.vres = le16(b, 14);
  img.clrma = b.substr(16, 48);
  img.nplanes = static_cast<uint8_t>(b[65]);
  img.bplin = le16(b, 66);
  int width = img.x2 - img.x1 + 1, height = img.y2 - img.y1 + 1;
  if (width <= 0 || height <= 0 || img.bplin * 8 < width * img.bitpx) return img;
  size_t pos = 128;
  img.px.assign(height, std::vector<int>(width, 0));
  for (int y = 0; y < height; ++y) {
    for (int plane = 0; plane < img.nplanes; ++plane) {
      std::vector<uint8_t> line;
      while (static_cast<int>(line.size()) < img.bplin) {
        if (pos >= b.size()) return img;
        auto c = static_cast<uint8_t>(b[pos++]);
        int count = 1;
        if (c >= 0xC0) {
          count = c - 0xC0;
          if (pos >= b.size()) return img;
          c = static_cast<uint8_t>(b[pos++]);
        }
        line.insert(line.end(), count, c);
      }
      if (static_cast<int>(line.size()) != img.bplin) return img;  // a run across lines
      for (int x = 0; x < width; ++x) {
        int bit = x * img.bitpx;
        int value = (line[bit / 8] >> (8 - img.bitpx - bit % 8)) & ((1 << img.bitpx) - 1);
        img.px[y][x] |= value << plane;
      }
    }
  }
  img.valid = pos == b.size();
  return img;
}

}  // namespace kt
