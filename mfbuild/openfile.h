// Opening the builder's files, with the message when one cannot be opened.
#pragma once

#include <cstdio>

namespace mfbuild {

/// Exit code when a file cannot be opened.
inline constexpr int kExitOpenFailed = 1;

/// Opens `name` in `mode` ("wb" or "r"). When it cannot be opened, writes
/// "PROGRAM: file open error for NAME, in MODE mode" (no line end) to standard
/// error and returns null; the caller ends the run with kExitOpenFailed.
std::FILE* openOrReport(const char* program, const char* name, const char* mode);

}  // namespace mfbuild
