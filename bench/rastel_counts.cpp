// rastel as a benchmark sees it: the whole run on the arguments, then the
// spans and pixels that drawing wrote for the last metafile, on standard error.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/graphics/graphics.h"
#include "rastel/rastel.h"

int main(int argc, char* argv[]) {
  std::vector<std::string> arguments(argv, argv + argc);
  const int status = rastel::rastelMain(arguments);
  const bgi::DrawCounts& counts = bgi::screen().counts;
  std::fprintf(stderr, "spans %ld pixels %ld\n", counts.spans, counts.pixels);
  return status;
}
