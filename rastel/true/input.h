// Opening a metafile for drawing whatever its encoding: binary as it is, NCAR's gmeta records
// unwrapped, clear text turned into binary elements; a file of none of these is named by
// what it looks like.
#pragma once

#include <cstdio>
#include <string>

namespace rastel::truecolour {

/// The encodings a metafile is read in.
enum class Encoding { Binary, Gmeta, ClearText, None };

/// What `file` (at its start) holds: its encoding, and for Encoding::None what it looks like
/// ("a PostScript file, not a metafile", "text that is not a clear-text metafile", ...).
Encoding sniffEncoding(std::FILE* file, std::string& looksLike);

/// A stream of the binary metafile in `file`, which it takes over (closing the stream closes
/// `file`); null, with `looksLike` set, when the file is no metafile, and `file` closed.
std::FILE* openDrawingInput(std::FILE* file, std::string& looksLike);

}  // namespace rastel::truecolour
