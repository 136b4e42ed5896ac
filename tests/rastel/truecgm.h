// Metafile bytes for the true-rendering tests, and a run of the walk over them in memory.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/image/image.h"
#include "rastel/true/walk.h"
#include "support/metafile.h"

namespace kt {

/// Colours of the drawn pictures as 0xRRGGBB.
constexpr uint32_t kWhite = 0xFFFFFF, kBlack = 0x000000, kRed = 0xFF0000, kBlue = 0x0000FF;

/// A 16-bit parameter word.
inline std::string w(int v) { return word(v); }
/// An 8-bit parameter.
inline std::string b(int v) { return std::string(1, static_cast<char>(v & 0xFF)); }

/// An element with raw parameter bytes, padded to even length.
inline std::string el(int code, const std::string& params) {
  std::string s = header(code, static_cast<int>(params.size()));
  s += params;
  if (params.size() % 2 == 1) s += '\0';
  return s;
}

/// A whole metafile: Begin Metafile, `descriptor`, one picture per body given (VDC Extent
/// (0, 0)-(640, 480) unless the picture sets its own before the body), End Metafile.
inline std::string metafile(const std::vector<std::string>& bodies,
                            const std::string& descriptor = "",
                            const std::string& pictureDescriptor = w(0) + w(0) + w(640) + w(480)) {
  std::string s = str(1, "t") + descriptor;
  for (const std::string& body : bodies) {
    s += str(3, "p");
    if (!pictureDescriptor.empty()) s += el(206, pictureDescriptor);
    s += header(4, 0) + body + header(5, 0);
  }
  return s + header(2, 0);
}

/// Points as 16-bit VDC pairs.
inline std::string pts(const std::vector<int>& xy) {
  std::string s;
  for (int v : xy) s += w(v);
  return s;
}

/// The pictures and the status of drawing `bytes` into 640 × 480 images.
struct TrueRun {
  std::vector<img::RgbImage> pictures;
  rastel::truecolour::WalkResult result;

  /// The pixel of picture `n` at (x, y) as 0xRRGGBB.
  uint32_t at(int x, int y, size_t n = 0) const {
    const img::RgbImage& im = pictures.at(n);
    size_t i =
        (static_cast<size_t>(y) * static_cast<size_t>(im.width) + static_cast<size_t>(x)) * 3;
    return static_cast<uint32_t>(im.rgb[i] << 16 | im.rgb[i + 1] << 8 | im.rgb[i + 2]);
  }
  /// The pixel at VDC (x, y) of the default extent, where one unit is one pixel, y up: the
  /// pixel that holds the point (480 - y), the last row for y = 0.
  uint32_t vdc(int x, int y, size_t n = 0) const { return at(x, y == 0 ? 479 : 480 - y, n); }
  /// True when a pixel within one of VDC (x, y) is not white (curves drawn by chords).
  bool inkNear(int x, int y) const {
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (vdc(x + dx, y + dy) != 0xFFFFFF) return true;
    return false;
  }
  /// Pixels of picture `n` that are not `background`.
  long inked(uint32_t background = 0xFFFFFF, size_t n = 0) const {
    long count = 0;
    for (int y = 0; y < pictures.at(n).height; ++y)
      for (int x = 0; x < pictures.at(n).width; ++x) count += at(x, y, n) != background;
    return count;
  }
};

/// The pictures of `bytes` with `face` for text, and the faces of Font List names from
/// `faces` when given; `setup` gives the rest (its face, faces and save are replaced).
inline TrueRun drawBytes(const std::string& bytes, const font::Face* face = nullptr,
                         font::FaceCache* faces = nullptr,
                         rastel::truecolour::WalkSetup setup = {}) {
  TrueRun run;
  std::FILE* in = fmemopen(const_cast<char*>(bytes.data()), bytes.size(), "rb");
  setup.face = face;
  setup.faces = faces;
  setup.save = [&](const img::RgbImage& image, int) {
    run.pictures.push_back(image);
    return true;
  };
  run.result = rastel::truecolour::drawMetafile(in, setup);
  std::fclose(in);
  return run;
}

}  // namespace kt
