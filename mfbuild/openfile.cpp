/*
 * Opens files through stdio and reports a failure as one line on standard error, leaving the exit
 * to the caller.
 */
#include "mfbuild/openfile.h"

#include <cerrno>
#include <cstring>

namespace mfbuild {

void reportOpenError(const char* program, const char* name, const char* mode,
                     const std::string& reason) {
  std::fprintf(stderr, "%s: file open error for %s, in %s mode: %s\n", program, name, mode,
               reason.c_str());
}

std::FILE* openOrReport(const char* program, const char* name, const char* mode) {
  std::FILE* f = std::fopen(name, mode);
  // errno is read before any other library call can change it.
  if (f == nullptr) reportOpenError(program, name, mode, std::strerror(errno));
  return f;
}

}  // namespace mfbuild
