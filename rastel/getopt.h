// Command-line options after a switch character, one letter at a time.
#pragma once

#include <cstdio>

namespace rastel {

/// The scanner's position and results between calls.
struct GetOpt {
  int optind = 1;                ///< index of the next argument to scan
  const char* optarg = nullptr;  ///< argument of the last option that takes one
  int opterr = 1;                ///< report bad options when not 0
  const char* letP = nullptr;    ///< next character inside the current argument
  char SW = 0;                   ///< switch character; 0 takes "/"
  std::FILE* errors = stderr;    ///< where bad options are reported
};

/// Returns the next option letter, '?' for a bad option or a missing option
/// argument, or -1 when the options end. `optionS` lists the letters; a letter
/// followed by ':' takes an argument, attached or as the next argument.
int getopt(GetOpt& g, int argc, const char* const argv[], const char* optionS);

}  // namespace rastel
