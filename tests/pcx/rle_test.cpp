#include <gtest/gtest.h>

#include <ostream>
#include <random>

#include "platform/pcx/pcx.h"

namespace {

using Bytes = std::vector<uint8_t>;

struct RleCase {
  const char* name;
  Bytes line, encoded;
};

std::ostream& operator<<(std::ostream& os, const RleCase& c) { return os << c.name; }

Bytes repeat(uint8_t byte, size_t n) { return Bytes(n, byte); }

Bytes join(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

class Rle : public testing::TestWithParam<RleCase> {};

TEST_P(Rle, EncodesThePlaneLine) {
  const RleCase& c = GetParam();
  Bytes out{0x11};  // appends to what is there
  pcx::encodeLine(c.line.data(), c.line.size(), out);
  EXPECT_EQ(out, join({{0x11}, c.encoded}));
}

// A run is stored as C0h plus its count, at most 63, then the byte: 100 splits into 63 and 37, FFh
// and E5h. A single byte from C0h up needs a count of 1, or it would read as a count itself.
INSTANTIATE_TEST_SUITE_P(
    Pcx, Rle,
    testing::Values(RleCase{"forty zeros", repeat(0x00, 40), {0xE8, 0x00}},
                    RleCase{"lone C5h", {0xC5}, {0xC1, 0xC5}},
                    RleCase{"hundred FFh", repeat(0xFF, 100), {0xFF, 0xFF, 0xE5, 0xFF}},
                    RleCase{"lone BFh stands alone", {0xBF}, {0xBF}},
                    RleCase{"lone C0h", {0xC0}, {0xC1, 0xC0}},
                    RleCase{"pair", {0x01, 0x02, 0x02, 0x03}, {0x01, 0xC2, 0x02, 0x03}},
                    RleCase{"sixty-three then one", repeat(0x07, 64), {0xFF, 0x07, 0x07}},
                    RleCase{"sixty-three then two", repeat(0x07, 65), {0xFF, 0x07, 0xC2, 0x07}},
                    RleCase{"empty", {}, {}}),
    [](const auto& p) { return "case" + std::to_string(p.index); });

/// The encoding a byte at a time, as the format describes it: the plain reference of
/// encodeLine, which measures runs eight bytes at a time.
Bytes plainEncoding(const Bytes& line) {
  Bytes out;
  for (size_t i = 0; i < line.size();) {
    size_t run = 1;
    while (i + run < line.size() && run < 63 && line[i + run] == line[i]) ++run;
    if (run > 1 || line[i] >= 0xC0) out.push_back(static_cast<uint8_t>(0xC0 | run));
    out.push_back(line[i]);
    i += run;
  }
  return out;
}

TEST(Rle, MatchesTheEncodingAByteAtATime) {
  std::mt19937 random(26);
  for (int n = 0; n < 2000; ++n) {
    // Runs of every length up to past 63 (and past the 8-byte steps), of bytes that need a
    // count and bytes that do not.
    Bytes line;
    const size_t length = random() % 300;
    while (line.size() < length) {
      const uint8_t byte = static_cast<uint8_t>(random() % 3 == 0 ? 0xBE + random() % 4 : random());
      line.insert(line.end(), std::min<size_t>(random() % 80 + 1, length - line.size()), byte);
    }
    Bytes out{0x11};
    pcx::encodeLine(line.data(), line.size(), out);
    EXPECT_EQ(out, join({{0x11}, plainEncoding(line)})) << "line " << n;
  }
}

}  // namespace
