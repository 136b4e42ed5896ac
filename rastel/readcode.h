// Element headers as the rasterizer reads them.
#pragma once

#include <cstdio>

namespace rastel {

/// Status of a long-form header whose length word has the partition flag set.
/// At the end of the file a word reads as FFFF, so a cut file ends in it too.
constexpr int kPartitioned = -1002;

/// Reads one big-endian word; a word that meets the end of the file reads as FFFF.
int readWord(std::FILE* CGMfile);

/// Moves forward `count` bytes: short distances are read past, longer ones sought.
void skipBytes(std::FILE* CGMfile, int count);

/// Reads one element header into `code` (class * 100 + identifier) and `len`
/// (the parameter length rounded up to even). Returns 0, or kPartitioned with
/// `len` holding the length word as read.
int ReadCode(std::FILE* CGMfile, int& code, int& len);

}  // namespace rastel
