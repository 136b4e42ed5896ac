// ColourLineArt: solid fills from a cycle of colours and the standard colour table.
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "driver_fixture.h"
#include "tintwork/lineart.h"

namespace {

using twtest::Join;
using twtest::Lines;
using twtest::WorkFolder;

// Holds 37 numbers: the start index 1, then red, green and blue for twelve colours. The triples
// run across line ends, so the third colour is the 0 that ends the first line with the 63 and 0
// that open the second.
const Lines kStandardTable = {"      1       0       0       0       0      14      79       0",
                              "     63       0      71       0       0     100      14       0",
                              "     79      40      14      44       0      44       0      92",
                              "    100     100      83       0     100      60      46      38",
                              "     44      76     100     100     100"};

// Runs ColourLineArt over a text and returns the lines written. The state stays readable
// afterwards, which the line count checks rely on.
class ColourTest : public WorkFolder {
 protected:
  // Fixing the first colour makes the inserted numbers predictable.
  Lines colour(const Lines& text, int first) {
    return runPass2(text, [first](tw::State& s) { tw::ColourLineArt(s, first); });
  }
  Lines colour(const Lines& text) {
    // Leaves the first colour to ColourLineArt, so a test can check the order but not exact
    // numbers.
    return runPass2(text, [](tw::State& s) { tw::ColourLineArt(s); });
  }
};

// Starting at 10, the shapes 407, 411, 419 and 407 get 10, 11, 2 and 3, since 11 wraps to 2. The
// fill colour goes in front of the shape's code line; 401 gets none and uses up no colour.
TEST_F(ColourTest, ShapesGetFillColoursFromTheCycle) {
  const Lines text = {".code 407\t\t\t# Polygon",
                      "p",
                      ".code 411",
                      "r",
                      ".code 419",
                      "e",
                      ".code 407",
                      "q",
                      ".code 401",
                      "l"};
  const Lines expected = {".code 523", "     10",   ".code 407\t\t\t# Polygon",
                          "p",         ".code 523", "     11",
                          ".code 411", "r",         ".code 523",
                          "      2",   ".code 419", "e",
                          ".code 523", "      3",   ".code 407",
                          "q",         ".code 401", "l"};
  EXPECT_EQ(colour(text, 10), expected);
}

// The input's 523 pair is dropped and a new one is put before the circle, so six lines go in and
// six come out.
TEST_F(ColourTest, InteriorsBecomeSolidAndInputFillColoursGo) {
  const Lines text = {".code 522", "      2", ".code 523", "      1", ".code 416", "c"};
  EXPECT_EQ(colour(text, 2),
            (Lines{".code 522", "      1", ".code 523", "      2", ".code 416", "c"}));
  EXPECT_EQ(state.pass2Count, 6);
}

struct TableCase {
  std::string name;
  Lines table;     // the Colour Table's data lines
  Lines expected;  // what follows its code line
  friend void PrintTo(const TableCase& c, std::ostream* os) { *os << c.name; }
};

class ColourTableTest : public ColourTest, public ::testing::WithParamInterface<TableCase> {};

// The Interior Style after the table shows that looking for the table's end loses no line: its
// code line stays and its 4 still becomes 1. The count follows the input: a one-line table gives 4
// lines read, though 8 are written.
TEST_P(ColourTableTest, TableFollowsTheRule) {
  const Lines after = {".code 522", "      4"};
  const Lines text = Join({{".code 534"}, GetParam().table, after});
  EXPECT_EQ(colour(text, 5), Join({{".code 534"}, GetParam().expected, {".code 522", "      1"}}));
  EXPECT_EQ(state.pass2Count, static_cast<long>(text.size()));
}

// Both triples, 9 9 9 and 50 50 50, have equal red, green and blue.
const Lines kGreyTable = {"      1       9       9       9      50      50      50"};
// The first triple, 255 0 0, is not grey. The second data line must go too, or it would trail the
// standard table.
const Lines kOtherTable = {"      1     255       0       0       0     255       0       0",
                           "      0     255"};

INSTANTIATE_TEST_SUITE_P(
    Cases, ColourTableTest,
    ::testing::Values(TableCase{"StandardKept", kStandardTable, kStandardTable},
                      TableCase{"GreyKept", kGreyTable, kGreyTable},
                      TableCase{
                          "OneLineReplaced", {"      1     255       0       0"}, kStandardTable},
                      TableCase{"FurtherLinesDropped", kOtherTable, kStandardTable}),
    [](const auto& p) { return p.param.name; });

// The code line has no data line at all here, yet the standard table is written after it.
TEST_F(ColourTest, TableAtTheEndOfTheInputIsReplaced) {
  EXPECT_EQ(colour({".code 534"}, 5), Join({{".code 534"}, kStandardTable}));
}

// Whatever the start, each inserted colour is one more than the last and 11
// is followed by 2.
TEST_F(ColourTest, RandomStartKeepsTheCycle) {
  // The cycle has ten colours, 2 to 11, so twelve shapes pass the wrap at least once from whatever
  // start.
  Lines text;
  for (int i = 0; i < 12; ++i) text.insert(text.end(), {".code 412", "c"});
  const Lines out = colour(text);
  std::vector<int> fills;
  // Stopping one short keeps the read of the value line inside the output.
  for (size_t i = 0; i + 1 < out.size(); ++i) {
    if (out[i] == ".code 523") fills.push_back(std::stoi(out[i + 1]));
  }
  ASSERT_EQ(fills.size(), 12u);
  for (size_t i = 1; i < fills.size(); ++i) {
    EXPECT_EQ(fills[i], fills[i - 1] == 11 ? 2 : fills[i - 1] + 1);
  }
  EXPECT_GE(fills[0], 2);
  EXPECT_LE(fills[0], 11);
}

// Draws 0 to 11 are twelve draws for ten colours. Draws 0 and 1 double up on 3 and 11, so those
// are counted twice; with at least one for each other colour, the twelve are used up and none can
// occur more often.
TEST(FirstFillColour, ZeroAndOneTakeThreeAndEleven) {
  std::multiset<int> starts;
  for (int draw = 0; draw <= 11; ++draw) starts.insert(tw::FirstFillColour(draw));
  EXPECT_EQ(starts.count(3), 2u);
  EXPECT_EQ(starts.count(11), 2u);
  for (int c = 2; c <= 11; ++c) EXPECT_GE(starts.count(c), 1u) << c;
  EXPECT_EQ(*starts.begin(), 2);
  EXPECT_EQ(*starts.rbegin(), 11);
}

}  // namespace
