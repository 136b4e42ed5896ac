// The builder over arbitrary text as a text form, its metafile then listed
// again; and the builder's fast paths for the lister's lines against its
// general path alone: the same metafile, the same ending and message.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "formats/textread.h"
#include "mfbuild/builder.h"
#include "mflist/lister.h"

namespace {

struct Built {
  std::string metafile;
  mfbuild::Status status = mfbuild::Status::Done;
  long errorLine = 0;
  std::string errorText;
  bool sawCode = false;
  bool operator==(const Built&) const = default;
};

Built build(const uint8_t* data, size_t size, bool listerPaths) {
  Built b;
  std::FILE* in = fmemopen(const_cast<uint8_t*>(data), size, "rb");
  char* built = nullptr;
  size_t builtSize = 0;
  std::FILE* out = open_memstream(&built, &builtSize);
  if (in != nullptr && out != nullptr) {
    cgm::LineReader reader(in);
    mfbuild::Builder builder(out, listerPaths);
    b.status = builder.run(reader);
    b.errorLine = builder.errorLine();
    b.errorText = builder.errorText();
    b.sawCode = builder.sawCode();
  }
  if (in != nullptr) std::fclose(in);
  if (out != nullptr) std::fclose(out);
  if (built != nullptr) b.metafile.assign(built, builtSize);
  std::free(built);
  return b;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  Built fast = build(data, size, true);
  if (!(fast == build(data, size, false))) std::abort();
  if (!fast.metafile.empty()) {
    std::FILE* again = fmemopen(fast.metafile.data(), fast.metafile.size(), "rb");
    std::FILE* sink = std::fopen("/dev/null", "wb");
    if (again != nullptr && sink != nullptr) mflist::listMetafile(again, sink, nullptr);
    if (again != nullptr) std::fclose(again);
    if (sink != nullptr) std::fclose(sink);
  }
  return 0;
}
