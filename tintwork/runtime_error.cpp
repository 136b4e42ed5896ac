// The restructurer's runtime errors: thrown where a file operation fails,
// reported once by Run.
#include "tintwork/runtime_error.h"

#include <cerrno>
#include <cstdio>

namespace tw {

void RuntimeError(int code, std::string_view place) {
  // The place is copied into the exception because the text behind the view may be gone by the
  // time the failure is caught.
  throw RuntimeFailure{code, std::string(place)};
}

int ReportRuntimeError(const RuntimeFailure& failure) {
  // Buffered standard output goes out first, so that the message follows it when both reach one
  // terminal.
  std::fflush(stdout);
  std::fprintf(stderr, "Runtime error %d at %s\n", failure.code, failure.place.c_str());
  return failure.code;
}

int ErrorNumber(int e) {
  switch (e) {
    case ENOENT:
      return 2;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return 3;
    case EMFILE:
    case ENFILE:
      return 4;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case EEXIST:
    case EBUSY:
      return 5;
    case EXDEV:
      return 17;
    case ENOSPC:
    case EFBIG:
    case EDQUOT:
      return 101;
    case EIO:
      return 100;
    // Unlisted values, 0 included, yield 101, even after a failed read.
    default:
      return 101;
  }
}

}  // namespace tw
