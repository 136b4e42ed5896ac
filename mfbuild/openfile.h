// Opening the builder's files, ending the run when one cannot be opened.
#pragma once

#include <cstdio>

namespace mfbuild {

/// Exit code when a file cannot be opened.
inline constexpr int kExitOpenFailed = 1;

/// Opens `name` in `mode` ("wb" or "r"), or writes "PROGRAM: file open error for
/// NAME, in MODE mode" (no line end) to standard error and exits with code 1.
std::FILE* openOrExit(const char* program, const char* name, const char* mode);

}  // namespace mfbuild
