// The whole road for every target: both samples converted by scripts/convert,
// the result listed again by mflist and checked for what the target writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <tuple>
#include <vector>

#include "road_support.h"

namespace {

using road::All;
using road::Element;
using road::Ints;
using road::Values;

/// A colour table's values from its five data lines.
std::vector<int> Table(std::initializer_list<const char*> rows) {
  std::vector<int> values;
  for (const char* row : rows) {
    const auto v = Ints(row);
    values.insert(values.end(), v.begin(), v.end());
  }
  return values;
}

/// The maker's colour table, as the samples' sources give it.
const std::vector<int> kStandardTable =
    Table({"1 0 0 0 0 14 79 0", "63 0 71 0 0 100 14 0", "79 40 14 44 0 44 0 92",
           "100 100 83 0 100 60 46 38", "44 76 100 100 100"});
const std::vector<int> k35mmTable =
    Table({"1 0 0 0 0 0 100 0", "100 0 75 14 0 100 0 0", "67 34 0 98 0 100 0 99",
           "85 75 75 23 100 50 46 38", "44 76 100 100 100"});
const std::vector<int> kLotusTable =
    Table({"1 0 0 0 0 0 100 0", "100 0 100 0 0 100 67 67", "67 33 0 67 0 67 0 67",
           "67 100 67 33 67 33 0 33", "33 100 100 100 100"});
const std::vector<int> kVenturaTable =
    Table({"1 0 0 0 0 0 100 0", "50 0 75 0 0 100 28 0", "66 34 0 98 0 100 0 99",
           "85 98 99 0 100 76 65 0", "50 100 100 100 100"});

/// What one target must leave in the relisted result of either sample.
struct Target {
  const char* code;
  char marker;                   ///< origin marker of the tag
  const char* tagCode;           ///< format code of the tag
  std::vector<int> selection;    ///< Colour Selection Mode
  std::vector<int> firstFill;    ///< the first Fill Colour (the sky, standard colour 8)
  std::vector<int> hatches;      ///< every Hatch Index in order (the samples' 5, 1, 6)
  std::vector<int> colourTable;  ///< every Colour Table's values
  std::vector<int> background;   ///< the Background Colour before Begin Picture Body; empty: any
  int messages = 0;              ///< marker Messages, each before a companion Interior Style 1
  bool lineArt = false;          ///< defaults after the Clip Indicator, interiors empty
};

const std::vector<int> kIndexed = {0};
const std::vector<int> kDirect = {1};
const std::vector<int> kSky = {8};
const std::vector<int> kGrey60 = {60, 60, 60};

const Target kTargets[] = {
    {"01", '0', "01", kIndexed, kSky, {4, 6, 6}, kStandardTable, kGrey60},
    {"02", '0', "02", kIndexed, kSky, {5, 1, 6}, kStandardTable, {}},
    {"03", '0', "03", kIndexed, kSky, {8, 6, 6}, kStandardTable, {}},
    {"04", '0', "04", kDirect, {0, 255, 255}, {10, 17, 15}, kStandardTable, {168, 168, 168}},
    {"05", '0', "05", kDirect, {0, 235, 255}, {26, 7, 7}, kStandardTable, {153, 153, 153}},
    {"06", '0', "06", kDirect, {0, 255, 255}, {-4, 0, 6}, kStandardTable, {}},
    {"07", '0', "07", kIndexed, kSky, {5, 1, 6}, k35mmTable, kGrey60},
    {"08", '0', "08", kIndexed, kSky, {2, 6, 6}, kLotusTable, {}},
    {"09", '0', "09", kIndexed, kSky, {4, 6, 6}, kVenturaTable, {}},
    // COREL DRAW copies hatches and marks every hatched interior with a solid one.
    {"10", '0', "10", kDirect, {0, 255, 255}, {5, 1, 6}, kStandardTable, {}, 3},
    {"11", '0', "11", kDirect, {0, 255, 255}, {10, 12, 6}, kStandardTable, {}},
    {"12", '0', "12", kDirect, {0, 255, 255}, {10, 12, 6}, kStandardTable, {}},
    {"13", '0', "13", kDirect, {0, 255, 255}, {4, 5, 5}, kStandardTable, {}},
    {"14", '0', "14", kDirect, {0, 255, 255}, {4, 6, 6}, kStandardTable, {}},
    {"15", '0', "15", kIndexed, kSky, {5, 1, 6}, kStandardTable, {}},
    {"ZTK", '1', "15", kIndexed, {1}, {}, kStandardTable, {}, 0, true},
};

struct Source {
  const char* file;
  int colourTables;  ///< Colour Table elements the sample holds
};

const Source kSources[] = {{"harbour.cgm", 1}, {"harbour-applause.cgm", 0}};

class Road : public ::testing::TestWithParam<std::tuple<Target, Source>> {};

TEST_P(Road, ConvertedRebuiltAndListedAgain) {
  const auto& [target, source] = GetParam();
  kt::TempDir dir;
  const std::string out = dir / "out.cgm";
  const kt::RunResult r = road::Convert(road::Sample(source.file), target.code, out, "n");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "");  // no screen when the output is no terminal
  const road::Listing listing = road::List(out);
  ASSERT_EQ(listing.exitCode, 0);
  const auto elements = road::Elements(listing.lines);
  ASSERT_GE(elements.size(), 2u);
  EXPECT_EQ(elements.front().code, 1);
  EXPECT_EQ(elements.back().code, 2);  // End Metafile, then the listing's .gbox

  const auto descriptions = All(elements, 102);
  ASSERT_EQ(descriptions.size(), 1u);
  EXPECT_EQ(descriptions[0]->data,
            std::vector<std::string>{road::Tagged(target.marker, target.tagCode)});

  const auto modes = All(elements, 202);
  ASSERT_EQ(modes.size(), 1u);
  EXPECT_EQ(Values(*modes[0]), target.selection);
  const auto fills = All(elements, 523);
  ASSERT_FALSE(fills.empty());
  EXPECT_EQ(Values(*fills[0]), target.firstFill);

  std::vector<int> hatches;
  for (const Element* e : All(elements, 524)) hatches.push_back(Values(*e).at(0));
  EXPECT_EQ(hatches, target.hatches);

  const auto tables = All(elements, 534);
  EXPECT_EQ(tables.size(), static_cast<size_t>(source.colourTables));
  for (const Element* e : tables) EXPECT_EQ(Values(*e), target.colourTable);

  const auto body =
      std::find_if(elements.begin(), elements.end(), [](const Element& e) { return e.code == 4; });
  ASSERT_NE(body, elements.end());
  if (!target.background.empty()) {
    ASSERT_NE(body, elements.begin());
    EXPECT_EQ((body - 1)->code, 207);
    EXPECT_EQ(Values(*(body - 1)), target.background);
  }

  const auto messages = All(elements, 701);
  EXPECT_EQ(messages.size(), static_cast<size_t>(target.messages));
  for (size_t i = 0; i + 1 < elements.size(); ++i) {
    if (elements[i].code != 701) continue;
    EXPECT_TRUE(elements[i].data.empty());  // the tag line holds no parameter
    EXPECT_EQ(elements[i + 1].code, 522);
    EXPECT_EQ(Values(elements[i + 1]), std::vector<int>{1});
  }

  if (target.lineArt) {
    const auto clip = std::find_if(elements.begin(), elements.end(),
                                   [](const Element& e) { return e.code == 306; });
    ASSERT_LT(clip + 5, elements.end());
    const std::vector<std::vector<int>> defaults = {
        {529, 1}, {530, 1}, {523, 1}, {504, 1}, {522, 4}};
    for (size_t i = 0; i < defaults.size(); ++i) {
      const Element& e = *(clip + 1 + static_cast<std::ptrdiff_t>(i));
      EXPECT_EQ(std::vector<int>({e.code, Values(e).at(0)}), defaults[i]);
    }
    EXPECT_EQ(fills.size(), 1u);
    EXPECT_EQ(All(elements, 504).size(), 1u);
    for (const Element* e : All(elements, 522)) EXPECT_EQ(Values(*e), std::vector<int>{4});
  }
}

// The maker's own sample under a tag-only target: the listing changes in its
// description line alone.
TEST(Road, TagOnlyTargetsKeepTheMakersListing) {
  const road::Listing original = road::List(road::Sample("harbour.cgm"));
  ASSERT_EQ(original.exitCode, 0);
  for (const char* code : {"02", "15"}) {
    kt::TempDir dir;
    ASSERT_EQ(road::Convert(road::Sample("harbour.cgm"), code, dir / "out.cgm").exitCode, 0);
    auto expected = original.lines;
    const auto description =
        std::find(expected.begin(), expected.end(), "Clipharbor Metafile No. 3");
    ASSERT_NE(description, expected.end());
    *description = road::Tagged('0', code);
    EXPECT_EQ(road::List(dir / "out.cgm").lines, expected) << code;
  }
}

std::string Name(const ::testing::TestParamInfo<std::tuple<Target, Source>>& p) {
  std::string name = std::string("T") + std::get<0>(p.param).code + "_" + std::get<1>(p.param).file;
  std::replace_if(
      name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); },
      '_');
  return name;
}

INSTANTIATE_TEST_SUITE_P(Targets, Road,
                         ::testing::Combine(::testing::ValuesIn(kTargets),
                                            ::testing::ValuesIn(kSources)),
                         Name);

}  // namespace
