// The lister over arbitrary bytes as a metafile, both ways: the fast way
// (runs of elements read straight from the reader's buffer) must write what
// the plain element-by-element way writes, byte for byte, and end alike.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "mflist/lister.h"

namespace {

/// The text, the warnings and the exit code of one listing.
struct Listing {
  std::string text;
  std::string warnings;
  int code = 0;
};

std::string taken(char* bytes, std::size_t size) {
  std::string s(bytes != nullptr ? bytes : "", size);
  std::free(bytes);
  return s;
}

Listing listAs(const uint8_t* data, size_t size, mflist::Way way) {
  Listing l;
  std::FILE* in = fmemopen(const_cast<uint8_t*>(data), size, "rb");
  char *text = nullptr, *warned = nullptr;
  std::size_t textSize = 0, warnedSize = 0;
  std::FILE* out = open_memstream(&text, &textSize);
  std::FILE* warnings = open_memstream(&warned, &warnedSize);
  if (in == nullptr || out == nullptr || warnings == nullptr) std::abort();
  l.code = mflist::listMetafile(in, out, warnings, way);
  std::fclose(in);
  std::fclose(out);
  std::fclose(warnings);
  l.text = taken(text, textSize);
  l.warnings = taken(warned, warnedSize);
  return l;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  Listing fast = listAs(data, size, mflist::Way::fast);
  Listing plain = listAs(data, size, mflist::Way::plain);
  if (fast.text != plain.text || fast.warnings != plain.warnings || fast.code != plain.code) {
    std::fprintf(stderr, "the fast way differs from the plain way\n");
    std::abort();
  }
  return 0;
}
