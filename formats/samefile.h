// Telling whether a file about to be created is an input of the same run, so
// that creating it (which empties it) cannot destroy that input.
#pragma once

#include <cstdio>

namespace cgm {

/// True when both names lead (through any link) to the same regular file.
bool sameFile(const char* a, const char* b);

/// True when `name` leads to the regular file that the stream `open` reads.
bool sameFile(std::FILE* open, const char* name);

}  // namespace cgm
