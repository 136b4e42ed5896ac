/*
 * Decodes element headers from big-endian words; the end of the file shows up as the word FFFF,
 * which ReadCode turns into a partitioned status.
 */
#include "rastel/readcode.h"

#include <cstdint>

#include "formats/encoding.h"

namespace rastel {

int readWord(std::FILE* CGMfile) {
  int hi = getc_unlocked(CGMfile);
  int lo = getc_unlocked(CGMfile);
  if (hi == EOF || lo == EOF) return 0xFFFF;
  return (hi << 8) | lo;
}

void skipBytes(std::FILE* CGMfile, int count) {
  constexpr int kReadPast = 512;
  if (count > kReadPast) {
    std::fseek(CGMfile, count, SEEK_CUR);
    return;
  }
  for (int i = 0; i < count && getc_unlocked(CGMfile) != EOF; ++i) {
  }
}

int ReadCode(std::FILE* CGMfile, int& code, int& len) {
  cgm::HeaderWord h = cgm::splitHeaderWord(static_cast<uint16_t>(readWord(CGMfile)));
  code = h.cls * 100 + h.identifier;
  len = h.lengthField;
  // The value 31 marks the long form, whose real length is in the next word.
  if (len == 31) {
    auto word = static_cast<uint16_t>(readWord(CGMfile));
    if (word & cgm::kPartitionFlag) {
      // Sign-extended: the FFFF of a cut file gives -1.
      len = static_cast<int16_t>(word);
      return kPartitioned;
    }
    len = word;
  }
  if (len & 1) ++len;
  return 0;
}

}  // namespace rastel
