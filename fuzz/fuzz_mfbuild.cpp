// The builder over arbitrary text as a text form, its metafile then listed again.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "formats/textread.h"
#include "mfbuild/builder.h"
#include "mflist/lister.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // An empty buffer is skipped, since fmemopen may refuse a size of zero.
  if (size == 0) return 0;
  std::FILE* in = fmemopen(const_cast<uint8_t*>(data), size, "rb");
  char* built = nullptr;
  size_t builtSize = 0;
  std::FILE* out = open_memstream(&built, &builtSize);
  if (in != nullptr && out != nullptr) {
    cgm::LineReader reader(in);
    mfbuild::Builder(out).run(reader);
  }
  if (in != nullptr) std::fclose(in);
  // Must come before builtSize is read: open_memstream brings the pointer and size up to date only
  // on a flush or close.
  if (out != nullptr) std::fclose(out);
  if (builtSize > 0) {
    std::FILE* again = fmemopen(built, builtSize, "rb");
    std::FILE* sink = std::fopen("/dev/null", "wb");
    if (again != nullptr && sink != nullptr) mflist::listMetafile(again, sink, nullptr);
    if (again != nullptr) std::fclose(again);
    if (sink != nullptr) std::fclose(sink);
  }
  // The memory stream's buffer outlives its fclose and belongs to the caller; if nothing was
  // opened, the pointer is still null and free ignores it.
  std::free(built);
  return 0;
}
