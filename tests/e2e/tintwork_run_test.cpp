// tintwork end to end: tag-only copies, refused metafiles, arguments, line art.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tintwork_support.h"

namespace {

using twe2e::Folder;
using twe2e::kClipArt;
using twe2e::kDescriptionLine;
using twe2e::Tagged;
using twe2e::TextForm;

struct CopyCase {
  std::string description;  // in tempcgm.txt
  const char* target;
  std::string expected;  // the description in newcgm.txt
  // GoogleTest finds this friend through the argument's type and prints a failing case as readable
  // text.
  friend void PrintTo(const CopyCase& c, std::ostream* os) {
    *os << c.description << " for " << c.target;
  }
};

class TagOnlyCopy : public ::testing::TestWithParam<CopyCase> {};

// Sources 2 and 15 with targets 02 and 15: both passes copy, only the tag changes.
TEST_P(TagOnlyCopy, ChangesOnlyTheDescription) {
  const CopyCase& c = GetParam();
  Folder f;
  auto text = TextForm(c.description);
  f.write(text);
  const kt::RunResult r = f.run(c.target);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, "");  // nothing drawn when the output is no terminal
  // The text written as input now becomes the expectation: with one line replaced, any other
  // changed, lost or added line fails the comparison.
  text[kDescriptionLine] = c.expected;
  EXPECT_EQ(f.resultLines(), text);
  // Comparing the raw bytes makes the line ends count as well.
  EXPECT_EQ(kt::readFile(f.result()), kt::crlf(text));
  EXPECT_FALSE(kt::exists(f.temp()));
}

// In the last case the tag 402 turns into 415 for target 15: the leading 4 stays, 02 gives way to
// 15, and the " x" behind the tag is dropped.
INSTANTIATE_TEST_SUITE_P(Cases, TagOnlyCopy,
                         ::testing::Values(CopyCase{kClipArt, "02", Tagged('0', "02")},
                                           CopyCase{kClipArt, "15", Tagged('0', "15")},
                                           CopyCase{Tagged('0', "02"), "15", Tagged('0', "15")},
                                           CopyCase{Tagged('0', "15"), "02", Tagged('0', "02")},
                                           CopyCase{"Clipharbor TINTWORK/402 x", "15",
                                                    "Clipharbor TINTWORK/415"}));

class Refused : public ::testing::TestWithParam<std::string> {};

// A refused metafile is copied unchanged behind the incompatible screen.
TEST_P(Refused, CopiesTheInputUnchanged) {
  Folder f;
  const auto text = TextForm(GetParam());
  f.write(text);
  const kt::RunResult r = f.run("02");
  // A refusal is no failure to the caller: the exit code stays 0, and the untouched description
  // tells it from a conversion.
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(f.resultLines(), text);
  EXPECT_FALSE(kt::exists(f.temp()));
}

INSTANTIATE_TEST_SUITE_P(Cases, Refused,
                         ::testing::Values("Some other picture", "QVR Leafmax Metafile No. 1",
                                           "Art TINTWORK/115",
                                           // A tag naming no application.
                                           "Clipharbor TINTWORK/099", "TINTWORK/0"));

// For a refused text, unchanged means the lines, not the bytes: a bare LF in the input comes out
// as CR LF.
TEST(Refused, TextWithoutDescriptionAndLfLinesComesBackInCrLf) {
  Folder f;
  kt::writeFile(f.temp(), ".code   1\nSAMPLE\n.code   2\n");
  const kt::RunResult r = f.run("15");
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(kt::readFile(f.result()), ".code   1\r\nSAMPLE\r\n.code   2\r\n");
}

class BadTarget : public ::testing::TestWithParam<const char*> {};

// A target in neither table is refused before any file is touched.
TEST_P(BadTarget, IsRefusedWithUsage) {
  Folder f;
  f.write(TextForm(kClipArt));
  const std::string before = kt::readFile(f.temp());
  const kt::RunResult r = f.run(GetParam());
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("usage: tintwork"), std::string::npos) << r.err;
  EXPECT_EQ(kt::readFile(f.temp()), before);
  EXPECT_FALSE(kt::exists(f.result()));
}

// Some are near misses of accepted targets: 2 lacks the zero of 02, and ztk differs from ZTK only
// in case.
INSTANTIATE_TEST_SUITE_P(Cases, BadTarget, ::testing::Values(nullptr, "16", "", "2", "ztk"));

TEST(LargeFile, MoreLinesThanASixteenBitCounter) {
  Folder f;
  auto text = TextForm(kClipArt);
  // The filler goes in before the last three lines, so the description keeps its index and can
  // still be replaced below.
  std::vector<std::string> big(text.begin(), text.end() - 3);
  // 40,000 lines pass 32,767, the largest signed 16-bit number; the digit cycling from 0 to 9
  // makes swapped neighbours show up too.
  for (int i = 0; i < 40000; ++i) big.push_back("      " + std::to_string(i % 10) + "\t      0");
  big.insert(big.end(), text.end() - 3, text.end());
  f.write(big);
  EXPECT_EQ(f.run("15").exitCode, 0);
  big[kDescriptionLine] = Tagged('0', "15");
  EXPECT_EQ(f.resultLines(), big);
}

}  // namespace
