/*
 * Opens a stream for the caller to close, reporting failure without ending the program.
 */
#include "mfbuild/openfile.h"

namespace mfbuild {

std::FILE* openOrReport(const char* program, const char* name, const char* mode) {
  std::FILE* f = std::fopen(name, mode);
  if (f == nullptr)
    std::fprintf(stderr, "%s: file open error for %s, in %s mode", program, name, mode);
  return f;
}

}  // namespace mfbuild
