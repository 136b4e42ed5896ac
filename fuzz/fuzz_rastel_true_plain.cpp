// The shortcuts of the true rendering against the plain way over arbitrary bytes as a
// metafile: every picture drawn both ways must match byte for byte. The first byte picks
// the picture's longer side, among sizes where hatch tiles are whole pixels (4 to 24); the
// rest is the metafile.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <vector>

#include "fuzz/harness.h"
#include "rastel/true/walk.h"

namespace {

/// The pictures of `bytes` drawn the plain way or with the shortcuts.
std::vector<img::RgbImage> draw(std::string_view bytes, int side, bool plain) {
  std::vector<img::RgbImage> pictures;
  std::FILE* in = fmemopen(const_cast<char*>(bytes.data()), bytes.size(), "rb");
  if (in == nullptr) std::abort();
  rastel::truecolour::WalkSetup setup;
  setup.longerSide = side;
  setup.plain = plain;
  setup.maxPictures = 4;
  setup.save = [&](const img::RgbImage& image, int) {
    pictures.push_back(image);
    return true;
  };
  rastel::truecolour::drawMetafile(in, setup);
  std::fclose(in);
  return pictures;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fz::quietStandardStreams();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  std::string_view metafile = fz::rest(data, size);
  constexpr int kSides[] = {640, 320, 1280, 480, 1920, 960};
  int side = kSides[data[0] % std::size(kSides)];
  std::vector<img::RgbImage> plain = draw(metafile, side, true);
  std::vector<img::RgbImage> fast = draw(metafile, side, false);
  if (plain.size() != fast.size()) std::abort();
  for (size_t i = 0; i < plain.size(); ++i) {
    if (plain[i].width != fast[i].width || plain[i].rgb != fast[i].rgb) std::abort();
  }
  return 0;
}
