#include "mfbuild/openfile.h"

#include <cstdlib>

namespace mfbuild {

std::FILE* openOrExit(const char* program, const char* name, const char* mode) {
  std::FILE* f = std::fopen(name, mode);
  if (f != nullptr) return f;
  std::fprintf(stderr, "%s: file open error for %s, in %s mode", program, name, mode);
  std::exit(kExitOpenFailed);
}

}  // namespace mfbuild
