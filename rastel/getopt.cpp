/*
 * Scans arguments one letter per call, keeping its place in the caller's GetOpt: optind picks the
 * argument and letP the next letter in it, null meaning that a new argument must be started. With
 * "Z:B", "/BZ5" yields B, then Z with optarg "5".
 */
#include "rastel/getopt.h"

#include <cerrno>
#include <cstring>

namespace rastel {

namespace {

/// The error number and text of an invalid option.
constexpr int kInvalidArgument = 19;
constexpr const char* kInvalidArgumentText = "Invalid argument";

int endOfOptions(GetOpt& g) {
  g.letP = nullptr;
  g.optarg = nullptr;
  return -1;
}

int badOption(GetOpt& g) {
  g.optarg = nullptr;
  errno = kInvalidArgument;
  if (g.opterr != 0) {
    std::fprintf(g.errors, "%s: %s\n", "get command line option", kInvalidArgumentText);
  }
  return '?';
}

}  // namespace

int getopt(GetOpt& g, int argc, const char* const argv[], const char* optionS) {
  if (g.SW == 0) g.SW = '/';
  if (g.optind >= argc) return endOfOptions(g);
  if (g.letP == nullptr) {
    g.letP = argv[g.optind];
    if (g.letP == nullptr) return endOfOptions(g);
    if (*g.letP++ != g.SW) return endOfOptions(g);
    // A doubled switch character ends the options and is itself stepped over, leaving optind at
    // the argument after it.
    if (*g.letP == g.SW) {
      ++g.optind;
      return endOfOptions(g);
    }
  }
  char ch = *g.letP++;
  if (ch == '\0') {
    ++g.optind;
    return endOfOptions(g);
  }
  const char* letter = std::strchr(optionS, ch);
  // A colon is only a marker in optionS, so it is refused although strchr finds it.
  if (ch == ':' || letter == nullptr) return badOption(g);
  if (letter[1] == ':') {
    ++g.optind;
    if (*g.letP == '\0') {
      if (g.optind >= argc) return badOption(g);
      g.letP = argv[g.optind++];
    }
    g.optarg = g.letP;
    g.letP = nullptr;
    return ch;
  }
  if (*g.letP == '\0') {
    ++g.optind;
    g.letP = nullptr;
  }
  g.optarg = nullptr;
  return ch;
}

}  // namespace rastel
