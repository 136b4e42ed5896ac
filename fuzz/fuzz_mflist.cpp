// The lister over arbitrary bytes as a metafile.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "mflist/lister.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // Mode "rb" means the stream only reads, so casting away const does not lead to writes into the
  // input.
  std::FILE* in = fmemopen(const_cast<uint8_t*>(data), size, "rb");
  // The listing is discarded; only the run itself matters.
  std::FILE* out = std::fopen("/dev/null", "wb");
  if (in != nullptr && out != nullptr) mflist::listMetafile(in, out, nullptr);
  if (in != nullptr) std::fclose(in);
  if (out != nullptr) std::fclose(out);
  return 0;
}
