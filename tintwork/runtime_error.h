// The one error path of the restructurer: a failed file operation stops the run
// with its classic runtime error number.
#pragma once

#include <string>
#include <string_view>

namespace tw {

/// A failed file operation: the run stops, and Run reports it as "Runtime
/// error N at PLACE" and ends with exit code N.
struct RuntimeFailure {
  int code;           ///< the runtime error number, the exit code
  std::string place;  ///< what was being done
};

/// Stops the run at once: throws the RuntimeFailure for Run to report.
[[noreturn]] void RuntimeError(int code, std::string_view place);

/// Writes "Runtime error N at PLACE" to standard error; yields N.
int ReportRuntimeError(const RuntimeFailure& failure);

/// Classic runtime error number for an errno value (2 file not found, 3 path not
/// found, 5 access denied, 100 disk read error, 101 disk write error, ...).
int ErrorNumber(int errnoValue);

}  // namespace tw
