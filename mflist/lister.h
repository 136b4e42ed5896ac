// Listing a binary metafile as its text form.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

namespace mflist {

/// Exit codes of the lister.
enum ExitCode : int {
  kListed = 0,       ///< End Metafile was read and listed
  kFileError = 1,    ///< a file cannot be opened, or the text cannot be written
  kCutShort = 2,     ///< the input ended before End Metafile
  kNotListed = 255,  ///< not a metafile, a partitioned element, or a long-form string
};

/// How the lister goes through the elements. `fast` lists the runs of
/// elements that lie whole in the reader's buffer straight from it (see
/// heldelements.h); `plain` reads every element through the reader alone, the
/// reference the fast way is compared with. Both write the same bytes.
enum class Way { fast, plain };

/// Lists the metafile read from `in` (positioned at its start) to `out`, and
/// yields the exit code. Writes nothing when the first element is not Begin
/// Metafile; otherwise everything it read up to where it stopped. A string that
/// begins with a full stop is listed as it is, with one warning line written to
/// `warnings` (none when it is null).
int listMetafile(std::FILE* in, std::FILE* out, std::FILE* warnings, Way way = Way::fast);

/// How a listing ended: the exit code and, for every code but kListed, why, in
/// words that follow the input's name in a message ("not a binary metafile
/// (...)"). Empty for kFileError from the opener, which knows the reason itself.
struct Ending {
  int code = kListed;
  std::string why;
};

/// Gives the stream the text goes to, or null when it cannot be opened.
using OpenText = std::function<std::FILE*()>;

/// Lists as listMetafile does, but asks `open` for the output only once the
/// first element has shown Begin Metafile: an input that is no metafile (a text
/// form among them, named as such) ends the run before anything is created.
Ending listMetafileTo(std::FILE* in, const OpenText& open, std::FILE* warnings,
                      Way way = Way::fast);

}  // namespace mflist
