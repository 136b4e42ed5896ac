// Run-length encoding of one plane line.
#include "platform/pcx/pcx.h"

namespace pcx {

void encodeLine(const uint8_t* line, size_t length, std::vector<uint8_t>& out) {
  constexpr size_t kLongestRun = 63;
  size_t i = 0;
  while (i < length) {
    const uint8_t byte = line[i];
    size_t run = 1;
    while (i + run < length && run < kLongestRun && line[i + run] == byte) ++run;
    // A lone byte below C0h stands for itself; anything else needs a count byte.
    if (run > 1 || byte >= 0xC0) out.push_back(static_cast<uint8_t>(0xC0 | run));
    out.push_back(byte);
    i += run;
  }
}

}  // namespace pcx
