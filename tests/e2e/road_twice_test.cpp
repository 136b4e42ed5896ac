// The road taken twice: a result converted again for another target, its format
// tag making the first target the new source.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "road_support.h"

namespace {

using road::Element;
using road::Ints;

/// The first 46 characters of a tagged description: up to the origin marker.
const std::string kKept = road::Tagged('0', "").substr(0, 46);

/// Converts and lists the result; an empty listing when either step fails.
std::vector<std::string> Converted(const std::string& in, const std::string& target,
                                   const std::string& out, const std::string& keys = "") {
  const kt::RunResult r = road::Convert(in, target, out, keys);
  EXPECT_EQ(r.exitCode, 0) << in << " for " << target << ": " << r.err;
  const road::Listing listing = road::List(out);
  EXPECT_EQ(listing.exitCode, 0) << out;
  return listing.lines;
}

std::string Description(const std::vector<std::string>& lines) {
  for (const Element& e : road::Elements(lines)) {
    if (e.code == 102 && !e.data.empty()) return e.data[0];
  }
  return "";
}

struct Pair {
  const char* sample;
  const char* first;
  const char* second;
  friend void PrintTo(const Pair& p, std::ostream* os) {
    *os << p.sample << " " << p.first << " then " << p.second;
  }
};

class Twice : public ::testing::TestWithParam<Pair> {};

// Where the first target's normaliser inverts its formatter, converting through
// it changes nothing: the result equals the direct conversion.
TEST_P(Twice, EqualsTheDirectConversion) {
  const Pair& p = GetParam();
  kt::TempDir dir;
  const auto once = Converted(road::Sample(p.sample), p.first, dir / "once.cgm");
  EXPECT_EQ(Description(once), kKept + p.first);
  const auto twice = Converted(dir / "once.cgm", p.second, dir / "twice.cgm");
  const auto direct = Converted(road::Sample(p.sample), p.second, dir / "direct.cgm");
  EXPECT_EQ(Description(twice), kKept + p.second);
  EXPECT_EQ(twice, direct);
}

// Pairs that hold for the samples. Others lose by design: Applause II and
// WordPerfect drop the maker's background, many hatch maps merge two values.
INSTANTIATE_TEST_SUITE_P(
    Samples, Twice,
    ::testing::Values(Pair{"harbour-applause.cgm", "04", "06"},
                      Pair{"harbour-applause.cgm", "11", "05"},
                      Pair{"harbour-applause.cgm", "06", "07"},
                      Pair{"harbour-applause.cgm", "10", "03"}, Pair{"harbour.cgm", "10", "04"},
                      Pair{"harbour.cgm", "06", "09"}, Pair{"harbour.cgm", "07", "01"},
                      Pair{"harbour.cgm", "12", "13"}, Pair{"harbour.cgm", "02", "14"}));

/// The maker's sample as Applause II can carry it there and back: no background
/// (Applause II drops it), no hollow interior (it comes back empty), and the
/// system's own hatch -12 in place of the first hatch, which gets a marker Message.
std::vector<std::string> ApplauseSafeClipArt() {
  const road::Listing listing = road::List(road::Sample("harbour.cgm"));
  std::vector<std::string> out;
  bool hatched = false;
  for (size_t i = 0; i < listing.lines.size(); ++i) {
    const std::string& line = listing.lines[i];
    if (line.rfind(".code 207", 0) == 0) {
      ++i;  // and its data line
      continue;
    }
    out.push_back(line);
    if (i + 1 == listing.lines.size()) break;
    const std::string& data = listing.lines[i + 1];
    if (line.rfind(".code 522", 0) == 0 && Ints(data) == std::vector<int>{0}) {
      out.push_back("      4");
      ++i;
    } else if (line.rfind(".code 524", 0) == 0 && !hatched) {
      out.push_back("    -12\t");
      hatched = true;
      ++i;
    }
  }
  return out;
}

TEST(Twice, MarkerMessagesOfApplauseVanishWhenConvertedAgain) {
  kt::TempDir dir;
  ASSERT_EQ(road::Build(ApplauseSafeClipArt(), dir / "clip.cgm"), 0);
  const auto applause = Converted(dir / "clip.cgm", "04", dir / "applause.cgm");
  // The negative hatch and the next hatched interior each get a solid companion.
  const auto elements = road::Elements(applause);
  std::vector<int> afterMessages;
  for (size_t i = 0; i + 1 < elements.size(); ++i) {
    if (elements[i].code != 701) continue;
    EXPECT_TRUE(elements[i].data.empty());
    afterMessages.push_back(elements[i + 1].code);
    afterMessages.push_back(Ints(elements[i + 1].data.at(0)).at(0));
  }
  EXPECT_EQ(afterMessages, (std::vector<int>{522, 1, 522, 1}));

  // Converted again, the Messages go with their companions and the second
  // target writes its own where it has any.
  const std::vector<std::pair<const char*, size_t>> seconds = {
      {"15", 0}, {"05", 0}, {"04", 2}, {"03", 2}};
  for (const auto& [second, messages] : seconds) {
    const std::string name = std::string("again") + second + ".cgm";
    const auto again = Converted(dir / "applause.cgm", second, dir / name);
    const auto direct = Converted(dir / "clip.cgm", second, dir / "direct.cgm");
    EXPECT_EQ(again, direct) << "04 then " << second;
    EXPECT_EQ(Description(again), kKept + second);
    EXPECT_EQ(road::All(road::Elements(again), 701).size(), messages) << second;
  }
}

TEST(Twice, LineArtAnsweredNoIsUnchanged) {
  kt::TempDir dir;
  Converted(road::Sample("harbour.cgm"), "ZTK", dir / "line.cgm");
  for (const char* keys : {"n", "N", ""}) {
    Converted(dir / "line.cgm", "ZTK", dir / "again.cgm", keys);
    EXPECT_EQ(kt::readFile(dir / "again.cgm"), kt::readFile(dir / "line.cgm")) << keys;
  }
}

TEST(Twice, LineArtAnsweredYesIsColouredAtRandom) {
  kt::TempDir dir;
  Converted(road::Sample("harbour.cgm"), "ZTKHARBOUR.CGM", dir / "line.cgm");
  const auto coloured = Converted(dir / "line.cgm", "ZTK", dir / "coloured.cgm", "y");
  EXPECT_EQ(Description(coloured), road::Tagged('r', "15"));
  const auto elements = road::Elements(coloured);
  std::vector<int> fills;
  for (size_t i = 0; i < elements.size(); ++i) {
    if (elements[i].code == 522) {
      EXPECT_EQ(Ints(elements[i].data.at(0)), std::vector<int>{1});
    }
    if (elements[i].code != 407) continue;
    ASSERT_GT(i, 0u);
    ASSERT_EQ(elements[i - 1].code, 523) << "shape " << fills.size();
    fills.push_back(Ints(elements[i - 1].data.at(0)).at(0));
  }
  ASSERT_EQ(fills.size(), 8u);
  // One colour after the other in the cycle 2 to 11, from a random start.
  for (size_t i = 0; i < fills.size(); ++i) {
    EXPECT_GE(fills[i], 2);
    EXPECT_LE(fills[i], 11);
    if (i > 0) {
      EXPECT_EQ(fills[i], fills[i - 1] == 11 ? 2 : fills[i - 1] + 1);
    }
  }
  // Converted once more for line art: outlines again, the marker recording it.
  const auto lineAgain = Converted(dir / "coloured.cgm", "ZTK", dir / "line2.cgm");
  EXPECT_EQ(Description(lineAgain), road::Tagged('3', "15"));
  EXPECT_EQ(road::All(road::Elements(lineAgain), 523).size(), 1u);
}

}  // namespace
