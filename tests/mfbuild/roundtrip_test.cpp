// Binary metafile -> mflist -> mfbuild: what comes back, byte for byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "build_helpers.h"
#include "support/files.h"
#include "support/metafile.h"
#include "support/run.h"

namespace {

using mfbuildtest::toHex;

using kt::header;
using kt::str;
using kt::word;
using kt::words;

// Turns a metafile into text with mflist, builds that text again with mfbuild and compares the
// result with the bytes that went in. The text is all that links the two programs, so what it does
// not carry cannot come back, such as the form of a length or the parameters of End Metafile. One
// test runs metafiles put together with the kt helpers and states the changed bytes where the trip
// alters something; the other runs the bundled samples, which must come back unchanged.
const std::string kBegin = str(1, "SAMPLE");
const std::string kEnd = header(2, 0);

// Lists the metafile with mflist and builds it again with mfbuild.
std::string trip(const std::string& metafile) {
  kt::TempDir dir;
  kt::writeFile(dir / "in.cgm", metafile);
  // The programs take their names in opposite order: mflist has the input first, mfbuild the
  // output.
  kt::RunResult listed = kt::run({kt::bin("mflist"), dir / "in.cgm", dir / "mid.txt"});
  EXPECT_EQ(listed.exitCode, 0);
  kt::RunResult built = kt::run({kt::bin("mfbuild"), dir / "out.cgm", dir / "mid.txt"});
  EXPECT_EQ(built.exitCode, 0) << built.err;
  return kt::readFile(dir / "out.cgm");
}

struct Trip {
  std::string name;
  std::string in;
  std::string out;  // empty: the same bytes as `in`
};

TEST(RoundTrip, GivesBackWhatSurvivesATrip) {
  std::vector<int> seventeen;
  // 17 words are 34 bytes, more than the 30 of a short header, so this element needs the long
  // form. The values run from -8000 to 8000.
  for (int i = 0; i < 17; ++i) seventeen.push_back(i * 1000 - 8000);
  std::vector<int> manyPoints;
  // From i = 21 on (34377) the values lie above 32767, so words with the top bit set have to
  // survive the trip through decimal text.
  for (int i = 0; i < 40; ++i) manyPoints.push_back((i * 1637) & 0xFFFF);
  std::string s127(127, 'q');
  // Elements of one word, of a few points and of the long form, far more than
  // the builder's output block of 256 KiB holds, so that elements meet its end
  // at every offset.
  std::string blocks = kBegin;
  // A round adds 54 to 98 bytes: 4 for element 523, 14 for the polygon and 36 to 80 for a polyline
  // of 8 to 19 points. That makes roughly 9400 rounds, so i and -i stay within 16 bits.
  for (int i = 0; blocks.size() < 700 * 1024; ++i) {
    blocks +=
        words(523, {i & 0x7FFF}) + words(407, {i, 1, 2, -i, 3, 4}) +
        words(401, std::vector<int>(manyPoints.begin(), manyPoints.begin() + 2 * (8 + i % 12)));
  }
  blocks += kEnd;
  // Cases with an out of their own show what the text loses. 2023 announces three bytes, 01 02 03;
  // as words they are 0102 0300, so 2024 comes back. Class 1 with identifier 105 is listed as 1 *
  // 100 + 105 = 205, which is built as class 2, identifier 5: 20a0.
  for (const Trip& t : std::vector<Trip>{
           {"more than the output block holds", blocks, ""},
           {"every parameter kind",
            kBegin + words(101, {1}) + str(102, "Clip art No. 1") +
                words(111, {3, 0, 1, 4, 1, 4, 7}) + str(3, "P1") + header(4, 0) + words(522, {1}) +
                words(510, {100, 200, 300}) + words(401, {0, 0, 100, 50}) +
                words(407, {-32768, 32767, -1, 0, 5, -5}) + words(702, {1, 2, 3}) + header(5, 0) +
                kEnd,
            ""},
           {"long form words and points",
            kBegin + words(201, seventeen) + words(407, manyPoints) + kEnd, ""},
           {"long and short strings",
            kBegin + str(102, s127) + str(3, "") + str(3, "  # odd") + str(102, "x") + kEnd, ""},
           {"a picture of only codes", kBegin + str(3, "P") + header(4, 0) + header(5, 0) + kEnd,
            ""},
           {"odd length of a word element becomes even",
            kBegin + word(0x2023) + word(0x0102) + "\x03" + std::string(1, '\0') + kEnd,
            kBegin + word(0x2024) + word(0x0102) + word(0x0300) + kEnd},
           {"long form below 31 becomes short", kBegin + words(201, {7, 8}, true) + kEnd,
            kBegin + words(201, {7, 8}) + kEnd},
           {"long form odd length becomes padded",
            kBegin + word(0x203F) + word(33) + std::string(33, '\x01') + std::string(1, '\0') +
                kEnd,
            kBegin + word(0x203F) + word(34) + std::string(33, '\x01') + std::string(1, '\0') +
                kEnd},
           {"elements list count is the pairs listed",
            kBegin + words(111, {9, 0, 1, 15, 63}) + kEnd,
            kBegin + words(111, {2, 0, 1, 15, 63}) + kEnd},
           {"elements list pairs with negative classes",
            kBegin + words(111, {2, -1, 5, -1, 1}) + kEnd, ""},
           {"strings of 128 to 254 characters",
            kBegin + str(102, std::string(129, 'd')) + str(3, std::string(253, 'e')) + kEnd, ""},
           {"end metafile loses its parameters", kBegin + words(2, {1, 2}), kBegin + kEnd},
           {"nothing after end metafile", kBegin + kEnd + words(201, {1}) + kEnd, kBegin + kEnd},
           {"identifier above 99 comes back as another code",
            kBegin + word(0x1000 | 105 << 5) + kEnd, kBegin + word(0x20A0) + kEnd},
       }) {
    std::string want = t.out.empty() ? t.in : t.out;
    EXPECT_EQ(toHex(trip(t.in)), toHex(want)) << t.name;
  }
}

TEST(RoundTrip, GivesBackTheBundledSamples) {
  // Counts the samples tried, because a folder without any would pass the loop with nothing
  // checked.
  int samples = 0;
  for (const auto& entry : std::filesystem::directory_iterator(kt::source("samples"))) {
    if (entry.path().extension() != ".cgm") continue;
    ++samples;
    std::string original = kt::readFile(entry.path().string());
    EXPECT_EQ(toHex(trip(original)), toHex(original)) << entry.path();
  }
  EXPECT_GT(samples, 0);
}

}  // namespace
