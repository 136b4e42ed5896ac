// The line reader, which finds line ends a block at a time, against its rules
// spelled out one line at a time: both split any text into the same lines,
// with the same line numbers.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "formats/textread.h"
#include "tests/support/linerules.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  std::string text(reinterpret_cast<const char*>(data), size);
  std::FILE* in = fmemopen(text.data(), text.size(), "rb");
  if (in == nullptr) return 0;
  cgm::LineReader reader(in);
  kt::NumberedLines lines;
  std::string_view line;
  while (reader.next(line)) lines.emplace_back(std::string(line), reader.lineNumber());
  std::fclose(in);
  if (reader.failed() || lines != kt::splitLines(text, cgm::kMaxLineLength)) std::abort();
  return 0;
}
