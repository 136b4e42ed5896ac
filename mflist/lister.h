// Listing a binary metafile as its text form.
#pragma once

#include <cstdio>

namespace mflist {

/// Exit codes of the lister.
enum ExitCode : int {
  kListed = 0,       ///< End Metafile was read and listed
  kFileError = 1,    ///< a file cannot be opened, or the text cannot be written
  kCutShort = 2,     ///< the input ended before End Metafile
  kNotListed = 255,  ///< not a metafile, a partitioned element, or a long-form string
};

/// Lists the metafile read from `in` (positioned at its start) to `out`, and
/// yields the exit code. Writes nothing when the first element is not Begin
/// Metafile; otherwise everything it read up to where it stopped. A string that
/// begins with a full stop is listed as it is, with one warning line written to
/// `warnings` (none when it is null).
int listMetafile(std::FILE* in, std::FILE* out, std::FILE* warnings);

}  // namespace mflist
