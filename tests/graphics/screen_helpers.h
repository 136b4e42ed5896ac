// Opening a mode and reading the raster back as text in tests.
#pragma once

#include <string>
#include <vector>

#include "platform/graphics/graphics.h"

namespace gt {

/// Registers both drivers and enters the mode; true on success.
inline bool open(int driver, int mode) {
  bgi::registerbgidriver(bgi::kEgaVgaDriver);
  bgi::registerbgidriver(bgi::kCgaDriver);
  bgi::initgraph(&driver, &mode, "");
  return bgi::graphresult() == bgi::kOk;
}

/// The colour number of a pixel.
inline int at(int x, int y) {
  const bgi::Screen& s = bgi::screen();
  return s.pixels[static_cast<size_t>(y) * s.width + x];
}

/// Rows y0..y1 of columns x0..x1, one character a pixel: '.' for 0, else the hex digit.
inline std::vector<std::string> picture(int x0, int y0, int x1, int y1) {
  std::vector<std::string> rows;
  for (int y = y0; y <= y1; ++y) {
    std::string row;
    for (int x = x0; x <= x1; ++x) row += at(x, y) == 0 ? '.' : "0123456789ABCDEF"[at(x, y)];
    rows.push_back(row);
  }
  return rows;
}

/// The number of pixels of the colour on the whole screen.
inline long count(int colour) {
  long n = 0;
  for (uint8_t p : bgi::screen().pixels) n += p == colour;
  return n;
}

}  // namespace gt
