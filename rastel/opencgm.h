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

/// Opens `file`, checks that it starts with Begin Metafile and walks its
/// elements to End Metafile, setting `bboxCGM` to the box of every Polyline and
/// Polygon point. Returns 0 with the stream open at the start, or with no
/// stream left open -1000 (cannot be opened, or a directory), -1001 (first
/// element not Begin Metafile) or -1002 (partitioned element, or the file ends
/// before End Metafile).
int openCGM(const std::string& file, std::FILE*& CGMfile, limit& bboxCGM, PointBuffer& buffer);

}  // namespace rastel
