// The conversion road: mflist lists IN, tintwork rewrites the text for TARGET in a
// private working folder, mfbuild builds the result, and OUT is replaced by it whole.
#pragma once

#include <string>

namespace road {

/// The command line of one conversion.
struct Request {
  std::string in;      ///< the metafile converted (a file, or a pipe or device read once)
  std::string target;  ///< a target tintwork knows (see isTarget)
  std::string out;     ///< the result: a file replaced whole, or a device or pipe written
};

/// Converts the metafile and returns the road's exit code: 0 when OUT holds the result,
/// 65 when tintwork refused the metafile and OUT is a byte-for-byte copy of IN, or the
/// code of what failed, with one line on standard error saying why. OUT is written only
/// in the first two cases; the working folder is removed in every case, and a signal
/// that ends the road (SIGINT, SIGTERM, SIGHUP) ends the running program too.
int convert(const Request& request);

}  // namespace road
