// Opening screens and looking into written files in PCX tests.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "platform/graphics/graphics.h"
#include "platform/pcx/header.h"
#include "platform/pcx/pcx.h"
#include "support/files.h"

namespace pt {

/// Registers both drivers and enters the mode; true on success.
inline bool open(int driver, int mode) {
  bgi::registerbgidriver(bgi::kEgaVgaDriver);
  bgi::registerbgidriver(bgi::kCgaDriver);
  bgi::initgraph(&driver, &mode, "");
  return bgi::graphresult() == bgi::kOk;
}

/// The screen mode that draws a display type, as the rasterizer's adapter table has it.
struct TypeMode {
  int type, driver, mode;
};
inline std::ostream& operator<<(std::ostream& os, const TypeMode& t) {
  return os << "type " << t.type << " in driver " << t.driver << " mode " << t.mode;
}
inline const std::vector<TypeMode>& typeModes() {
  static const std::vector<TypeMode> all{{0, 1, 2}, {1, 1, 4}, {3, 4, 0}, {4, 3, 0},
                                         {5, 3, 1}, {6, 9, 2}, {7, 9, 2}};
  return all;
}

/// The file's bytes as unsigned values.
inline std::vector<uint8_t> fileBytes(const std::string& path) {
  const std::string s = kt::readFile(path);
  return {s.begin(), s.end()};
}

/// The header at the start of the file (an empty header when the file is too short).
inline pcx::PCXHEADER fileHeader(const std::string& path) {
  const std::vector<uint8_t> b = fileBytes(path);
  if (b.size() < pcx::kHeaderSize) return {};
  return pcx::parseHeader(b.data());
}

/// The colour map bytes of the file.
inline std::vector<int> fileMap(const std::string& path) {
  const pcx::PCXHEADER h = fileHeader(path);
  return {h.clrma, h.clrma + 48};
}

}  // namespace pt
