#include "formats/metafilereader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <tuple>
#include <vector>

#include "formats/encoding.h"

namespace {

using Read = std::tuple<cgm::ReadStatus, int, int>;

// Every header word, each followed by a word that a long form takes as its
// length: the reader's headers, read from its buffer, against ReadCode's,
// read a byte at a time, over the same stream (across the buffer's end too).
TEST(MetafileReader, ReadsHeadersAsReadCodeDoes) {
  const unsigned lengths[] = {0x0000, 0x001E, 0x0029, 0x7FFF, 0x8010, 0xFFFF, 0x0003};
  std::string bytes;
  for (unsigned u = 0; u < 65536; ++u) {
    unsigned l = lengths[u % std::size(lengths)];
    for (unsigned w : {u, l}) {
      bytes.push_back(static_cast<char>(w >> 8));
      bytes.push_back(static_cast<char>(w & 0xFF));
    }
  }
  bytes.push_back('\x10');  // a header cut short
  auto headers = [&](auto readOne) {
    std::FILE* f = fmemopen(bytes.data(), bytes.size(), "rb");
    std::vector<Read> reads = readOne(f);
    std::fclose(f);
    return reads;
  };
  std::vector<Read> buffered = headers([](std::FILE* f) {
    cgm::MetafileReader in(f);
    std::vector<Read> reads;
    for (cgm::ReadStatus s = cgm::ReadStatus::Ok;
         s == cgm::ReadStatus::Ok || s == cgm::ReadStatus::Partitioned;) {
      cgm::ElementHeader h;
      s = in.header(h);
      reads.emplace_back(s, h.code, h.length);
    }
    return reads;
  });
  std::vector<Read> plain = headers([](std::FILE* f) {
    std::vector<Read> reads;
    for (cgm::ReadStatus s = cgm::ReadStatus::Ok;
         s == cgm::ReadStatus::Ok || s == cgm::ReadStatus::Partitioned;) {
      cgm::ElementHeader h;
      s = cgm::ReadCode(f, h);
      reads.emplace_back(s, h.code, h.length);
    }
    return reads;
  });
  EXPECT_GT(buffered.size(), 65536u);
  EXPECT_EQ(std::get<0>(buffered.back()), cgm::ReadStatus::Truncated);
  EXPECT_TRUE(buffered == plain);
}

}  // namespace
