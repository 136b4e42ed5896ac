#include "rastel/readcode.h"

#include <cstdint>

#include "formats/elementreader.h"

namespace rastel {

int readWord(std::FILE* CGMfile) {
  int hi = getc_unlocked(CGMfile);
  int lo = getc_unlocked(CGMfile);
  if (hi == EOF || lo == EOF) return 0xFFFF;
  return (hi << 8) | lo;
}

namespace {

// The stream as the header reader sees it: every word whole, FFFF at the end of
// the file, so that a header read there is a partitioned long-form header.
struct EndlessWords {
  std::FILE* in;
  cgm::WordRead headerWord(uint16_t& word) {
    word = static_cast<uint16_t>(readWord(in));
    return cgm::WordRead::Whole;
  }
};

}  // namespace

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
  EndlessWords words{CGMfile};
  cgm::ElementHeader header;
  cgm::ReadStatus status = cgm::readHeader(words, header, cgm::Partitions::Refuse);
  code = header.code;
  if (status == cgm::ReadStatus::Partitioned) {
    len = static_cast<int16_t>(header.lengthWord);
    return kPartitioned;
  }
  len = header.length;
  return 0;
}

}  // namespace rastel
