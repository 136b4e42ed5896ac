// The true rendering (option T) over arbitrary bytes as a metafile, as rastel runs it for one
// file: every picture drawn and written. The first byte picks the image size (small, so that
// many pictures stay quick) and, in its top bit, PNG in place of PCX; the rest is the metafile.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "fuzz/harness.h"
#include "rastel/inputs.h"
#include "rastel/state.h"
#include "rastel/true/run.h"

namespace {

constexpr const char* kMetafile = "fuzz.cgm";

std::FILE* nowhere() {
  static std::FILE* sink = std::fopen("/dev/null", "r+");
  if (sink == nullptr) std::abort();
  return sink;
}

/// Removes the pictures a run wrote: fuzz.pcx or fuzz.png, then fuzz-2, fuzz-3, ...
void removePictures(const std::string& folder, bool png) {
  for (int n = 1;; ++n) {
    std::string path = rastel::truecolour::picturePath(folder + "fuzz.pcx", png, n);
    if (std::remove(path.c_str()) != 0) break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fz::quietStandardStreams();
  fz::removeWorkFolderAtExit();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  fz::writeWorkFile(kMetafile, fz::rest(data, size));
  // One state for the whole process, as rastel keeps one for its whole file loop: the font
  // is looked up once.
  static auto state = [] {
    auto s = std::make_unique<rastel::State>();
    s->progname = "rastel";
    s->console = nowhere();
    s->keys = nowhere();
    s->graphdriver = 9;
    s->graphmode = 2;
    s->trueColour = true;
    return s;
  }();
  state->pwidth = 1 + (data[0] & 0x3F);
  state->pheight = 1 + ((data[0] >> 1) & 0x1F);
  state->png = (data[0] & 0x80) != 0;
  const std::string folder = fz::workFolder() + "/";
  rastel::FileSet inputs, written;
  inputs.add(folder + kMetafile);
  rastel::truecolour::drawTrueColour(*state, inputs, written, folder, folder + kMetafile);
  removePictures(folder, state->png);
  fz::removeWorkFile(kMetafile);
  return 0;
}
