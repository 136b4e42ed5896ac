// The rasterizer over arbitrary bytes as a metafile: the pre-scan, the screen
// set-up, the element walk with its drawing and the PCX file, as rastel runs
// them for one file. The first byte picks the adapter row (driver and colour
// or black and white); the rest is the metafile.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "fuzz/harness.h"
#include "platform/graphics/graphics.h"
#include "rastel/bgipcx.h"
#include "rastel/dispcgm.h"
#include "rastel/opencgm.h"
#include "rastel/tables.h"

namespace {

constexpr const char* kMetafile = "fuzz.cgm";
constexpr const char* kPicture = "fuzz.pcx";

std::FILE* nowhere() {
  static std::FILE* sink = std::fopen("/dev/null", "r+");
  if (sink == nullptr) std::abort();
  return sink;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fz::quietStandardStreams();
  bgi::registerbgidriver(bgi::kEgaVgaDriver);
  bgi::registerbgidriver(bgi::kCgaDriver);
  fz::removeWorkFolderAtExit();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  fz::writeWorkFile(kMetafile, fz::rest(data, size));
  const rastel::AdapterRow& adapter = rastel::kAdapters[data[0] % std::size(rastel::kAdapters)];
  // A fresh state per file, set up as the driver leaves it before its file loop.
  auto state = std::make_unique<rastel::State>();
  auto buffer = std::make_unique<rastel::PointBuffer>();
  state->progname = "rastel";
  state->console = nowhere();
  state->keys = nowhere();
  state->graphdriver = adapter.graphdriver;
  state->graphmode = adapter.graphmode;
  state->pcxType = adapter.pcxType;
  state->BlackAndWhite = adapter.BlackAndWhite;
  bgi::closegraph();
  bgi::graphresult();

  const std::string folder = fz::workFolder() + "/";
  std::FILE* in = nullptr;
  if (rastel::openCGM(folder + kMetafile, in, state->bboxCGM, *buffer) == 0) {
    if (rastel::openGraphics(*state) == rastel::GraphicsOpen::Ready) {
      rastel::displayCGM(*state, in, *buffer);
      rastel::closeGraphics(*state, folder + kPicture);
    }
    std::fclose(in);
  }
  fz::removeWorkFile(kMetafile);
  fz::removeWorkFile(kPicture);
  return 0;
}
