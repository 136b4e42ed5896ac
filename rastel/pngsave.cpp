#include "rastel/pngsave.h"

#include <cerrno>
#include <vector>

#include "platform/graphics/colours.h"
#include "platform/image/image.h"
#include "platform/pcx/pcx.h"
#include "rastel/modules.h"
#include "rastel/tables.h"

namespace rastel {

namespace {

img::Rgb standard(int colour) {
  const bgi::Rgb c = bgi::standardRgb(colour);
  return {c.r, c.g, c.b};
}

/// The colours a finished header gives to its pixel values, read as PCX readers read them:
/// 1 bit in 1 plane is black and white, 2 bits is the CGA colour register the map encodes
/// (background in the high nibble of byte 0, palette and intensity bits in the top of byte
/// 3), otherwise the map's 16 triples.
std::vector<img::Rgb> headerColours(const pcx::PCXHEADER& h) {
  if (h.bitpx == 1 && h.nplanes == 1) return {{0, 0, 0}, {255, 255, 255}};
  if (h.bitpx == 2 && h.nplanes == 1) {
    const int registerBits = h.clrma[3] >> 5;
    const int paletteBit = registerBits >> 1 & 1, intensityBit = registerBits & 1;
    std::vector<img::Rgb> colours{standard(h.clrma[0] >> 4)};
    for (int c = 1; c < 4; ++c)
      colours.push_back(standard(bgi::cgaForeground(c, paletteBit, intensityBit)));
    return colours;
  }
  std::vector<img::Rgb> colours;
  for (int c = 0; c < 16; ++c)
    colours.push_back({h.clrma[3 * c], h.clrma[3 * c + 1], h.clrma[3 * c + 2]});
  return colours;
}

}  // namespace

int savePng(const State& state, const Window& window, const std::string& path, int& reason) {
  pcx::PCXPICTURE picture;
  int retcode = pcx::PCXDISPLAYPICTURE(window.x1, window.y1, window.x2, window.y2, 0, &picture);
  if (retcode != pcx::kSuccess) return retcode;
  // The colour map as closeGraphics finishes the PCX file's; black and white needs none.
  if (!state.BlackAndWhite &&
      (state.graphdriver == bgi::kEGA || state.graphdriver == bgi::kEGA64)) {
    retcode = pcx::PCXSETPICTUREPALETTE(state.pcxType, &picture, pal);
    if (retcode != pcx::kSuccess) return retcode;
  }
  const std::vector<img::Rgb> colours = headerColours(picture.header);
  if (state.pngWriter == nullptr) {
    reason = ENOSYS;
    return pcx::kFileError;
  }
  if (state.pngWriter->writePngIndexed(path, picture.width, picture.height, picture.values.data(),
                                       colours) != 0) {
    reason = errno;
    return pcx::kFileError;
  }
  return pcx::kSuccess;
}

}  // namespace rastel
