// 24-bit PCX: ZSoft version 5, three planes of 8 bits (red, green, blue) a line.
#include <array>
#include <cerrno>

#include "platform/image/image.h"
#include "platform/image/outfile.h"
#include "platform/pcx/pcx.h"

namespace img {

namespace {

constexpr size_t kHeaderSize = 128;
constexpr int kLargestSide = 65535;

void putWord(std::array<uint8_t, kHeaderSize>& header, size_t at, int value) {
  header[at] = static_cast<uint8_t>(value & 0xFF);
  header[at + 1] = static_cast<uint8_t>((value >> 8) & 0xFF);
}

/// The header: the window is the whole image, the display its size, no colour map.
std::array<uint8_t, kHeaderSize> header24(int width, int height, int bytesPerLine) {
  std::array<uint8_t, kHeaderSize> h{};
  h[0] = 10;  // ZSoft
  h[1] = 5;   // version 5
  h[2] = 1;   // run-length encoded
  h[3] = 8;   // bits per pixel in each plane
  putWord(h, 8, width - 1);
  putWord(h, 10, height - 1);
  putWord(h, 12, width);
  putWord(h, 14, height);
  h[65] = 3;  // planes
  putWord(h, 66, bytesPerLine);
  putWord(h, 68, 1);  // colour
  return h;
}

}  // namespace

int writePcx24(const std::string& path, const RgbImage& image) {
  const int width = image.width, height = image.height;
  if (width <= 0 || height <= 0 || width > kLargestSide || height > kLargestSide ||
      image.rgb.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 3) {
    errno = EINVAL;
    return -1;
  }
  // Each plane line holds an even number of bytes; a padding byte is 0.
  const int bytesPerLine = (width + 1) / 2 * 2;
  OutFile out(path);
  out.write(header24(width, height, bytesPerLine));
  std::vector<uint8_t> plane(static_cast<size_t>(bytesPerLine), 0), encoded;
  for (int y = 0; y < height && out.good(); ++y) {
    const uint8_t* row = image.rgb.data() + static_cast<size_t>(y) * static_cast<size_t>(width) * 3;
    encoded.clear();
    for (int p = 0; p < 3; ++p) {
      for (int x = 0; x < width; ++x) plane[static_cast<size_t>(x)] = row[3 * x + p];
      pcx::encodeLine(plane.data(), plane.size(), encoded);
    }
    out.write(encoded);
  }
  return out.finish();
}

}  // namespace img
