// Image files written from a raster held in memory: PNG (24-bit or indexed) and 24-bit PCX.
// Every writer returns 0 when the whole file reached the disk, or -1 with errno telling why;
// a file that could not be written in full is removed again.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace img {

/// One 24-bit colour.
struct Rgb {
  uint8_t r, g, b;
  bool operator==(const Rgb&) const = default;
};

/// A 24-bit raster: rows top to bottom, 3 bytes (red, green, blue) a pixel.
struct RgbImage {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;
};

/// Writes a 24-bit truecolour PNG. 0, or -1 with errno (EINVAL for a malformed raster).
int writePng(const std::string& path, const RgbImage& image);

/// Writes an 8-bit indexed PNG: `indexes` holds width × height palette indexes, rows top to
/// bottom; `palette` 1 to 256 colours. An index outside the palette is EINVAL.
int writePngIndexed(const std::string& path, int width, int height, const uint8_t* indexes,
                    std::span<const Rgb> palette);

/// Writes a ZSoft PCX version 5 file of 3 planes of 8 bits (red, green, blue), each plane line
/// run-length encoded by itself. 0, or -1 with errno (EINVAL beyond 65535 pixels a side).
int writePcx24(const std::string& path, const RgbImage& image);

}  // namespace img
