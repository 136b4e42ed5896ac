// Opening a metafile for drawing: the check of its first element and the
// pre-scan that finds the box of its points.
#pragma once

#include <cstdio>
#include <string>

#include "rastel/points.h"
#include "rastel/types.h"

namespace rastel {

/// Statuses of openCGM besides 0 (and kPartitioned from the header reader).
constexpr int kCannotOpen = -1000;
constexpr int kNotMetafile = -1001;

/// The most a metafile that cannot be read twice (a pipe, a terminal,
/// /dev/stdin on a pipe) may hold: such a file is read into memory once.
constexpr size_t kMaxUnseekableBytes = size_t{64} << 20;

/// Opens `file`, checks that it starts with Begin Metafile and walks its
/// elements to End Metafile, setting `bboxCGM` to the box of every Polyline and
/// Polygon point. Returns 0 with the stream open at the start, or with no
/// stream left open -1000 (cannot be opened, or a directory), -1001 (first
/// element not Begin Metafile) or -1002 (partitioned element, or the file ends
/// before End Metafile). A file that is not a regular file is read into
/// memory first, so that it can be walked twice; above kMaxUnseekableBytes
/// it is refused with -1000. With -1000, errno tells the reason (EISDIR for a
/// directory, EFBIG for a stream above the limit). A regular file's stream
/// reads in blocks into `buffer.stream`, so it must be closed before `buffer` goes.
int openCGM(const std::string& file, std::FILE*& CGMfile, limit& bboxCGM, PointBuffer& buffer);

}  // namespace rastel
