// Opening the builder's files, with the message when one cannot be opened.
#pragma once

#include <cstdio>
#include <string>

namespace mfbuild {

/// Exit code when a file cannot be opened.
inline constexpr int kExitOpenFailed = 1;

/// Writes "PROGRAM: file open error for NAME, in MODE mode: REASON" and a line
/// end to standard error.
void reportOpenError(const char* program, const char* name, const char* mode,
                     const std::string& reason);

/// Opens `name` in `mode` ("r"). When it cannot be opened, reports it with the
/// system's reason and returns null; the caller ends the run with kExitOpenFailed.
std::FILE* openOrReport(const char* program, const char* name, const char* mode);

}  // namespace mfbuild
