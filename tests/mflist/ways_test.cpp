// The lister's fast way (the runs of elements held whole in the reader's
// buffer) against its plain element-by-element way: the same text, written in
// the same blocks, the same ending, on every kind of element and every cut.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "mflist/lister.h"
#include "support/files.h"
#include "support/metafile.h"
#include "support/run.h"

namespace {

using kt::header;
using kt::str;
using kt::word;
using kt::words;

/// What one listing wrote: every write the stream saw, and how it ended.
struct Written {
  std::vector<std::string> writes;
  std::string warnings;
  int code = 0;
  std::string why;
};

ssize_t recordWrite(void* cookie, const char* data, size_t size) {
  static_cast<std::vector<std::string>*>(cookie)->emplace_back(data, size);
  return static_cast<ssize_t>(size);
}

Written listAs(const std::string& metafile, mflist::Way way) {
  Written w;
  std::FILE* in = fmemopen(const_cast<char*>(metafile.data()), metafile.size(), "rb");
  std::FILE* out = fopencookie(&w.writes, "wb", {nullptr, recordWrite, nullptr, nullptr});
  std::setvbuf(out, nullptr, _IONBF, 0);
  char* warned = nullptr;
  std::size_t warnedSize = 0;
  std::FILE* warnings = open_memstream(&warned, &warnedSize);
  mflist::Ending e = mflist::listMetafileTo(
      in, [out] { return out; }, warnings, way);
  std::fclose(warnings);
  w.warnings.assign(warned, warnedSize);
  std::free(warned);
  std::fclose(out);
  std::fclose(in);
  w.code = e.code;
  w.why = e.why;
  return w;
}

// Both ways, write for write; returns how the listing ended.
int expectSameWays(const std::string& metafile, const std::string& what) {
  Written fast = listAs(metafile, mflist::Way::fast);
  Written plain = listAs(metafile, mflist::Way::plain);
  // Where the two first differ, not the blocks of text themselves.
  for (std::size_t i = 0; i < fast.writes.size() && i < plain.writes.size(); ++i) {
    const std::string& f = fast.writes[i];
    const std::string& p = plain.writes[i];
    if (f == p) continue;
    std::size_t at = 0;
    while (at < f.size() && at < p.size() && f[at] == p[at]) ++at;
    ADD_FAILURE() << what << ": write " << i << " differs at byte " << at << ": fast \""
                  << f.substr(at, 40) << "\", plain \"" << p.substr(at, 40) << "\"";
    break;
  }
  EXPECT_EQ(fast.writes.size(), plain.writes.size()) << what;
  EXPECT_EQ(fast.warnings, plain.warnings) << what;
  EXPECT_EQ(fast.code, plain.code) << what;
  EXPECT_EQ(fast.why, plain.why) << what;
  return fast.code;
}

// A metafile of every kind of element in a random mix, some 2 MB: short and
// long forms, odd lengths, empty parameters, elements of up to 32 KB across
// the reader's blocks, strings that warn, and unknown codes.
std::string mixedMetafile() {
  std::mt19937 random(26);
  auto below = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  auto values = [&](int n) {
    std::vector<int> v(static_cast<std::size_t>(n));
    for (int& x : v) x = below(65536) - 32768;
    return v;
  };
  std::string m = str(1, "MIX") + words(101, {1}) + str(102, ".starts with a stop") +
                  words(111, {2, 4, 7, 5, 22}) + str(3, "P") + header(4, 0);
  const int integerCodes[] = {306, 503, 504, 523, 524, 529, 530, 534, 0, 1563, 702};
  while (m.size() < 2'000'000) {
    switch (below(10)) {
      case 0:
      case 1:
        m += words(integerCodes[below(11)], values(below(3)));
        break;
      case 2:
        m += words(integerCodes[below(11)], values(below(40)), below(4) == 0);
        break;
      case 3: {  // an odd length: the pad byte is listed with the last word
        std::string v = words(523, values(3)).substr(2, 5);
        m += header(523, 5) + v + '\0';
        break;
      }
      case 4:
        m += below(3) == 0 ? header(522, 0) : words(522, values(1 + below(2)));
        break;
      case 5:
      case 6:
        m += words(below(2) == 0 ? 401 : 407, values(2 * below(12)), below(3) == 0);
        break;
      case 7:  // an odd count of words: the last one is not a point
        m += words(407, values(2 * below(5) + 1));
        break;
      case 8:
        m += below(40) == 0 ? words(401, values(2 * (5000 + below(3000))), true)
                            : str(below(2) == 0 ? 102 : 3, below(5) == 0 ? ".x" : "name");
        break;
      default:
        m += words(111, {1, 4, below(20)});
    }
  }
  return m + header(5, 0) + header(2, 0);
}

TEST(ListerWays, SameOnEveryKindOfElement) {
  EXPECT_EQ(expectSameWays(mixedMetafile(), "the mixed metafile"), mflist::kListed);
}

// A cut anywhere: inside a header, inside the parameters of each kind, at the
// edges of the reader's blocks; the text up to it and the ending agree.
TEST(ListerWays, SameOnEveryCut) {
  const std::string m = mixedMetafile();
  std::mt19937 random(4);
  std::vector<std::size_t> cuts = {
      1, 2, 3, 4, 5, 64 * 1024, 256 * 1024 - 1, 256 * 1024, 256 * 1024 + 1, 512 * 1024 + 3};
  for (int i = 0; i < 60; ++i) cuts.push_back(random() % m.size());
  for (std::size_t cut : cuts) expectSameWays(m.substr(0, cut), "cut at " + std::to_string(cut));
}

// Points in one quadrant, whose global box is theirs alone; a partitioned
// element and a long-form string in the middle end both ways alike.
TEST(ListerWays, SameOnTheGlobalBoxAndOnRefusedElements) {
  std::string body;
  for (int i = 1; i <= 3000; ++i) body += words(407, {i, 2 * i, 3 * i, 4 * i}) + words(523, {i});
  const std::string begin = str(1, "R") + body;
  EXPECT_EQ(expectSameWays(begin + header(2, 0), "one quadrant"), mflist::kListed);
  const std::string partitioned = word(0x4000 | 1 << 5 | 31) + word(0x8000 | 4) + word(1) + word(2);
  const std::string longString = header(102, 4) + "\xFF" + "abc";
  for (const std::string& refused : {partitioned, longString}) {
    EXPECT_EQ(expectSameWays(begin + refused + body + header(2, 0), "refused"), mflist::kNotListed);
  }
  EXPECT_EQ(expectSameWays(body + header(2, 0), "no Begin Metafile"), mflist::kNotListed);
}

// The samples and the lister's fuzz corpus.
TEST(ListerWays, SameOnTheSamplesAndTheCorpus) {
  std::vector<std::string> files;
  for (const char* folder : {"samples", "tests/fuzz/mflist"}) {
    for (const auto& entry : std::filesystem::directory_iterator(kt::source(folder))) {
      if (entry.path().extension() == ".cgm") files.push_back(entry.path());
    }
  }
  ASSERT_GE(files.size(), 5u);
  for (const std::string& file : files) expectSameWays(kt::readFile(file), file);
}

}  // namespace
