// Output formatters for index targets: colour tables, the background after
// every extent, hatch maps, companions, and QUATTRO PRO's fill colours.
#include "tintwork/format_index.h"

#include <gtest/gtest.h>

#include <sstream>

#include "pass_runner.h"
#include "tintwork/palettes.h"

namespace {

using kt::codeLine;
using kt::listed;
using Lines = std::vector<std::string>;

// Copies the parts in order into a new list. The tests use it for expected outputs, and FillCases
// also uses it to grow its input.
Lines join(std::initializer_list<Lines> parts) {
  Lines all;
  for (const Lines& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// Four lines: a 701 element whose tag ends in the digit, then an element with the given code and
// value. For fillCompanion("9") that is the tag TINTWORK/102, then code 523 with a 9. Digit and
// code have to match, so tests go through the three helpers below.
Lines companion(const char* digit, const char* code, const std::string& value) {
  return {".code 701", std::string("      TINTWORK/10") + digit, code, kt::value7(value)};
}
// Tag 100 goes with Interior Style. It is the same tag that the direct-colour formatters put
// before their solid companion.
Lines styleCompanion(const std::string& v) { return companion("0", ".code 522", v); }
Lines hatchCompanion(const std::string& v) { return companion("1", ".code 524", v); }
Lines fillCompanion(const std::string& v) { return companion("2", ".code 523", v); }
// A background has no 701 tag in front of it, unlike the companions. The caller passes the padded
// data line, because it is compared exactly and the grey occurs in two spacings.
Lines background(const std::string& line) { return {".code 207", line}; }

// The twelve colours in percent, the other form in which the tables are given.
using Percentages = std::array<std::array<int, 3>, 12>;

// The pointer leads to the table the formatters write, and is not owned. The percentages are a
// separate statement of the same colours, so a slip in either one shows up as a difference.
struct TableCase {
  const char* name;
  const tw::rules::ColourTableLines* lines;
  Percentages colours;
};

// The triples stand in the order of the colour numbers. The tenth Standard colour, 100 60 46, has
// the same values as the background that QUATTRO PRO writes with fill 5.
const TableCase kTables[] = {
    {"Standard",
     &tw::rules::kStandardColourTable,
     {{{0, 0, 0},
       {0, 14, 79},
       {0, 63, 0},
       {71, 0, 0},
       {100, 14, 0},
       {79, 40, 14},
       {44, 0, 44},
       {0, 92, 100},
       {100, 83, 0},
       {100, 60, 46},
       {38, 44, 76},
       {100, 100, 100}}}},
    {"35mmExpress",
     &tw::rules::k35mmExpressColourTable,
     {{{0, 0, 0},
       {0, 0, 100},
       {0, 100, 0},
       {75, 14, 0},
       {100, 0, 0},
       {67, 34, 0},
       {98, 0, 100},
       {0, 99, 85},
       {75, 75, 23},
       {100, 50, 46},
       {38, 44, 76},
       {100, 100, 100}}}},
    {"Lotus123",
     &tw::rules::kLotus123ColourTable,
     {{{0, 0, 0},
       {0, 0, 100},
       {0, 100, 0},
       {100, 0, 0},
       {100, 67, 67},
       {67, 33, 0},
       {67, 0, 67},
       {0, 67, 67},
       {100, 67, 33},
       {67, 33, 0},
       {33, 33, 100},
       {100, 100, 100}}}},
    {"Ventura",
     &tw::rules::kVenturaColourTable,
     {{{0, 0, 0},
       {0, 0, 100},
       {0, 50, 0},
       {75, 0, 0},
       {100, 28, 0},
       {66, 34, 0},
       {98, 0, 100},
       {0, 99, 85},
       {98, 99, 0},
       {100, 76, 65},
       {0, 50, 100},
       {100, 100, 100}}}},
};

// Each table's lines: start index 1, then the colours, eight values a line,
// each right-aligned in seven columns after the first of a line in eight.
TEST(ColourTables, LinesHoldTheColours) {
  for (const TableCase& t : kTables) {
    // One start index and twelve triples make 37 values, in the order in which the table's lines
    // hold them.
    std::vector<int> expected = {1};
    for (const auto& colour : t.colours)
      expected.insert(expected.end(), colour.begin(), colour.end());
    std::vector<int> values;
    for (size_t i = 0; i < t.lines->size(); ++i) {
      std::istringstream line{std::string((*t.lines)[i])};
      // Reading stops at the end of the line or at the first text that is not a number. In the
      // second case values go missing and the comparison after the loop fails.
      for (int v; line >> v;) values.push_back(v);
      // Four lines of eight values and one of five hold all 37. The widths are 7 + 7 × 8 = 63 and
      // 7 + 4 × 8 = 39.
      EXPECT_EQ((*t.lines)[i].size(), i < 4 ? 63u : 39u) << t.name << " line " << i + 1;
    }
    EXPECT_EQ(values, expected) << t.name;
  }
}

TEST(FormatColourTable, ReplacedWhateverItHeld) {
  const struct {
    kt::PassProcedure procedure;
    const char* target;
    const tw::rules::ColourTableLines* table;
  } cases[] = {{tw::Format35mmExpress, "07", &tw::rules::k35mmExpressColourTable},
               {tw::FormatLotus123, "08", &tw::rules::kLotus123ColourTable},
               {tw::FormatVentura, "09", &tw::rules::kVenturaColourTable}};
  // The five lines after 534 include plain letters and an empty line, so they could not pass for a
  // table; a correct result shows that their content is not used. Code 5 marks where copying has
  // to resume.
  const Lines input = {codeLine(534), "x", "y", "z", listed(1), "", codeLine(5)};
  for (const auto& c : cases) {
    // Five table lines take the place of the five in the input, so the output is again seven lines
    // long.
    Lines expected = {codeLine(534)};
    expected.insert(expected.end(), c.table->begin(), c.table->end());
    expected.push_back(codeLine(5));
    const auto r = kt::format(c.procedure, input, c.target);
    EXPECT_EQ(r.lines, expected) << c.target;
    // Dropped lines count as read: the code line, five old table lines and code 5 make 7.
    EXPECT_EQ(r.pass2Count, 7) << c.target;
  }
  // The others copy it.
  EXPECT_EQ(kt::format(tw::FormatQuattroPro, input, "01").lines, input);
}

TEST(FormatBackgroundAfterExtent, InsertedOrReplaced) {
  // Four listed values strung together form one data line, which has to come through with its
  // padding and tabs unchanged.
  const std::string extent = listed(0) + listed(0) + listed(100) + listed(100);
  // The first 60 takes seven columns and the other two take eight. The grey that returns after a
  // special fill colour has seven for each, so the two texts are not interchangeable.
  const Lines grey = background("     60      60      60");
  for (auto [procedure, target] :
       {std::pair<kt::PassProcedure, const char*>{tw::FormatQuattroPro, "01"},
        std::pair<kt::PassProcedure, const char*>{tw::Format35mmExpress, "07"}}) {
    // No background follows the extent, so code 207 and its value go in before code 4: three lines
    // read, five written.
    auto r = kt::format(procedure, {codeLine(206), extent, codeLine(4)}, target);
    EXPECT_EQ(r.lines, join({{codeLine(206), extent}, grey, {codeLine(4)}}));
    EXPECT_EQ(r.pass2Count, 3);
    // Here the text has its own background. Its code line stays and only the value is replaced, so
    // there is no second 207, and all five lines count as read.
    r = kt::format(procedure, {codeLine(206), extent, codeLine(207), listed(1), codeLine(4)},
                   target);
    EXPECT_EQ(
        r.lines,
        join({{codeLine(206), extent, codeLine(207), "     60      60      60", codeLine(4)}}));
    EXPECT_EQ(r.pass2Count, 5);
    // At the end of the input the background closes the text.
    r = kt::format(procedure, {codeLine(206), extent}, target);
    EXPECT_EQ(r.lines, join({{codeLine(206), extent}, grey}));
    // Looking past the end of the input adds nothing to the count, which stays at the two lines
    // that exist.
    EXPECT_EQ(r.pass2Count, 2);
    // An extent listed without its values.
    r = kt::format(procedure, {codeLine(206), codeLine(207), listed(1)}, target);
    // The 207 stands where the extent's values would be and is still recognised, so its value is
    // replaced and no extra background appears.
    EXPECT_EQ(r.lines, (Lines{codeLine(206), codeLine(207), "     60      60      60"}));
    EXPECT_EQ(r.pass2Count, 3);
  }
  // The line after the extent, if not a Background Colour, is not examined.
  const auto r =
      kt::format(tw::Format35mmExpress, {codeLine(206), extent, codeLine(534), listed(1)}, "07");
  // Elsewhere 534 makes Format35mmExpress write its colour table. Here that line was read while
  // looking for a background, so it and the 1 after it are copied as they are.
  EXPECT_EQ(r.lines, join({{codeLine(206), extent}, grey, {codeLine(534), listed(1)}}));
  // Harvard has no such rule: an extent without a background comes back unchanged.
  const Lines harvard = {codeLine(206), extent, codeLine(4)};
  EXPECT_EQ(kt::format(tw::FormatHarvard, harvard, "03").lines, harvard);
}

// With no Interior Style or Hatch Index seen yet, a listed Fill Colour 5
// brings fill 9, hatch style, hatch 11 and its background; the next Fill
// Colour brings back the grey and the style and hatch last set.
TEST(FormatQuattroPro, FillColourFiveAndTheNextFill) {
  // The first fill starts a special state and the second ends it. The input sets no style or
  // hatch, so what comes back at the end are the starting values, style 1 and hatch 6.
  const auto r =
      kt::format(tw::FormatQuattroPro, {codeLine(523), listed(5), codeLine(523), listed(3)}, "01");
  // The fill that was read is written first, with its tab, and the companions after it change what
  // is in force. On leaving, the order is background, style, hatch.
  EXPECT_EQ(r.lines, join({{codeLine(523), "     5\t"},
                           fillCompanion("9"),
                           styleCompanion("3"),
                           hatchCompanion("11"),
                           background("    100     60     46"),
                           {codeLine(523), "     3\t"},
                           background("     60     60     60"),
                           styleCompanion("1"),
                           hatchCompanion("6")}));
  // Four lines are read while 28 are written.
  EXPECT_EQ(r.pass2Count, 4);
}

TEST(FormatQuattroPro, StyleAndHatchHeldWhileFillFiveLasts) {
  // Style 3 and hatch -12, which maps to 11, are already what fill 5 asks for. The style and hatch
  // that follow arrive while fill 5 is in force, and fill 4 ends it.
  const auto r =
      kt::format(tw::FormatQuattroPro,
                 {codeLine(522), "      3", codeLine(524), listed(-12), codeLine(523), listed(5),
                  codeLine(522), "      1", codeLine(524), listed(2), codeLine(523), listed(4)},
                 "01");
  // Style 1 and hatch 2, mapped to 7, are each written, then countered by a companion that puts 3
  // or 11 back. They are remembered all the same: fill 4 restores style 1 and hatch 7, not the
  // values from before fill 5.
  EXPECT_EQ(r.lines,
            join({{codeLine(522), "      3", codeLine(524), "     11", codeLine(523), "     5\t"},
                  fillCompanion("9"),  // style 3 and hatch 11 already set: no more companions
                  background("    100     60     46"),
                  {codeLine(522), "      1"},
                  styleCompanion("3"),
                  {codeLine(524), "      7"},
                  hatchCompanion("11"),
                  {codeLine(523), "     4\t"},
                  background("     60     60     60"),
                  styleCompanion("1"),
                  hatchCompanion("7")}));
}

// Fill 10 brings a background but no companions, so the next fill has only the grey to restore.
TEST(FormatQuattroPro, FillColourTen) {
  const auto r = kt::format(
      tw::FormatQuattroPro,
      {codeLine(523), listed(10), codeLine(523), listed(2), codeLine(523), listed(2)}, "01");
  // The first fill 2 ends the special state and keeps its padding. The second finds nothing to end
  // and is written without padding, though still with its tab.
  EXPECT_EQ(r.lines, join({{codeLine(523), "    10\t"},
                           background("    100    100    100"),
                           {codeLine(523), "     2\t"},
                           background("     60     60     60"),
                           {codeLine(523), "2\t"}}));
}

TEST(FormatQuattroPro, FillCases) {
  // The fills are data lines only; the loop below puts code 523 before each one.
  struct Case {
    const char* name;
    Lines fills;  ///< data lines of consecutive Fill Colours
    Lines expected;
  };
  // Five after five repeats the full set with no restoring in between; otherwise the grey, style 1
  // and hatch 6 would come before the second set. For ten after five only the ending is carried
  // out, so the background of 100s is absent. Without its tab, 5 is an ordinary value and starts
  // no special state.
  const Case cases[] = {
      // Rewritten by pass 1 (no tab): not recognised, written unpadded.
      {"FiveWithoutTab", {"      5"}, {codeLine(523), "5"}},
      {"TenWithoutTab", {"     10"}, {codeLine(523), "10"}},
      // Five again while five lasts: case 1 again, the hatch style already held.
      {"FiveTwice",
       {listed(5), listed(5)},
       join({{codeLine(523), "     5\t"},
             fillCompanion("9"),
             styleCompanion("3"),
             hatchCompanion("11"),
             background("    100     60     46"),
             {codeLine(523), "     5\t"},
             fillCompanion("9"),
             styleCompanion("3"),
             hatchCompanion("11"),
             background("    100     60     46")})},
      // Ten while five lasts: five is ended, ten is not shown.
      {"TenAfterFive",
       {listed(5), listed(10)},
       join({{codeLine(523), "     5\t"},
             fillCompanion("9"),
             styleCompanion("3"),
             hatchCompanion("11"),
             background("    100     60     46"),
             {codeLine(523), "    10\t"},
             background("     60     60     60"),
             styleCompanion("1"),
             hatchCompanion("6")})},
  };
  for (const Case& c : cases) {
    Lines input;
    // The join builds a new list before the assignment, so input can be both source and target.
    for (const std::string& fill : c.fills) input = join({input, {codeLine(523), fill}});
    EXPECT_EQ(kt::format(tw::FormatQuattroPro, input, "01").lines, c.expected) << c.name;
  }
}

// The expected line is five spaces, the 3 and the tab. A style without a tab, such as the "
// 3" in StyleAndHatchHeldWhileFillFiveLasts, comes out with all six spaces.
TEST(FormatQuattroPro, TrimmedStyleKeepsItsTab) {
  const auto r = kt::format(tw::FormatQuattroPro, {codeLine(522), listed(3)}, "01");
  EXPECT_EQ(r.lines, (Lines{codeLine(522), "     3\t"}));
}

// There is no companion field, because the suite compares only the mapped line. Companions are
// covered by the separate tests for each formatter.
struct HatchCase {
  const char* name;
  kt::PassProcedure procedure;
  const char* target;
  long read;
  const char* written;
};

// Makes GoogleTest report a case by its name instead of by the bytes of the struct.
void PrintTo(const HatchCase& c, std::ostream* os) { *os << c.name; }

// Holds nothing but the parameter. The name has to differ from other fixtures linked into the same
// test program, since GoogleTest accepts one class per suite name.
class FormatIndexHatch : public testing::TestWithParam<HatchCase> {};

// Before any Interior Style: the value mapped, no companion.
TEST_P(FormatIndexHatch, Maps) {
  const HatchCase& c = GetParam();
  const auto r = kt::format(c.procedure, {codeLine(524), listed(c.read)}, c.target);
  // ASSERT and not EXPECT: a shorter result has to end the test before lines[1] is read past the
  // end.
  ASSERT_GE(r.lines.size(), 2u);
  EXPECT_EQ(r.lines[1], c.written);
}

using tw::FormatHarvard;
using tw::FormatLotus123;
using tw::FormatQuattroPro;
using tw::FormatVentura;

INSTANTIATE_TEST_SUITE_P(
    Maps, FormatIndexHatch,
    testing::Values(HatchCase{"QuattroMinus10", FormatQuattroPro, "01", -10, "      9"},
                    HatchCase{"QuattroMinus11", FormatQuattroPro, "01", -11, "      9"},
                    HatchCase{"QuattroMinus12", FormatQuattroPro, "01", -12, "     11"},
                    HatchCase{"QuattroMinus13", FormatQuattroPro, "01", -13, "     11"},
                    HatchCase{"QuattroMinus14", FormatQuattroPro, "01", -14, "     10"},
                    HatchCase{"QuattroMinus15", FormatQuattroPro, "01", -15, "     10"},
                    HatchCase{"Quattro1", FormatQuattroPro, "01", 1, "      6"},
                    HatchCase{"Quattro2", FormatQuattroPro, "01", 2, "      7"},
                    HatchCase{"Quattro5", FormatQuattroPro, "01", 5, "      4"},
                    HatchCase{"Quattro3Stays", FormatQuattroPro, "01", 3, "      3"},
                    HatchCase{"HarvardMinus13", FormatHarvard, "03", -13, "      9"},
                    HatchCase{"HarvardMinus14", FormatHarvard, "03", -14, "      9"},
                    HatchCase{"HarvardMinus15", FormatHarvard, "03", -15, "     10"},
                    HatchCase{"Harvard1", FormatHarvard, "03", 1, "      6"},
                    HatchCase{"Harvard2", FormatHarvard, "03", 2, "      7"},
                    HatchCase{"Harvard5", FormatHarvard, "03", 5, "      8"},
                    HatchCase{"Lotus1", FormatLotus123, "08", 1, "      6"},
                    HatchCase{"Lotus3", FormatLotus123, "08", 3, "      2"},
                    HatchCase{"Lotus4", FormatLotus123, "08", 4, "      2"},
                    HatchCase{"Lotus5", FormatLotus123, "08", 5, "      2"},
                    HatchCase{"LotusMinus10", FormatLotus123, "08", -10, "     10"},
                    HatchCase{"LotusMinus11", FormatLotus123, "08", -11, "     12"},
                    HatchCase{"LotusMinus12", FormatLotus123, "08", -12, "     14"},
                    HatchCase{"LotusMinus13", FormatLotus123, "08", -13, "     14"},
                    HatchCase{"LotusMinus14", FormatLotus123, "08", -14, "     15"},
                    HatchCase{"LotusMinus15", FormatLotus123, "08", -15, "     15"},
                    HatchCase{"Ventura1", FormatVentura, "09", 1, "      6"},
                    HatchCase{"Ventura2", FormatVentura, "09", 2, "      3"},
                    HatchCase{"Ventura3", FormatVentura, "09", 3, "      7"},
                    HatchCase{"Ventura4", FormatVentura, "09", 4, "      8"},
                    HatchCase{"Ventura5", FormatVentura, "09", 5, "      4"}),
    [](const testing::TestParamInfo<HatchCase>& p) { return p.param.name; });

TEST(FormatHarvard, Companions) {
  // Both fields are complete texts, so a companion in the wrong place fails as surely as a missing
  // one.
  struct Case {
    const char* name;
    Lines input;
    Lines expected;
  };
  // After style 1, hatch 9 gets style 3 whether it came from -14 or was read as 9, so the written
  // value decides. The -15 that becomes 10 gets nothing. Hatch -10 gets style 1 even before any
  // style, and style 3 after it gets another, while a 9 with no style before it gets none.
  const Case cases[] = {
      {"HatchNineAfterSolidStyle",
       {codeLine(522), "      1", codeLine(524), listed(-14), codeLine(524), listed(-15)},
       join({{codeLine(522), "      1", codeLine(524), "      9"},
             styleCompanion("3"),
             {codeLine(524), "     10"}})},
      {"SolidHatchKept",
       {codeLine(524), listed(-10), codeLine(522), "      3"},
       join({{codeLine(524), "    -10"},
             styleCompanion("1"),
             {codeLine(522), "      3"},
             styleCompanion("1")})},
      {"NineReadAsNine",
       {codeLine(522), "      1", codeLine(524), listed(9)},
       join({{codeLine(522), "      1", codeLine(524), "      9"}, styleCompanion("3")})},
      {"NoStyleYet", {codeLine(524), listed(-13)}, {codeLine(524), "      9"}},
      {"StyleAfterOtherHatch",
       {codeLine(524), listed(-13), codeLine(522), "      3"},
       {codeLine(524), "      9", codeLine(522), "      3"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(kt::format(tw::FormatHarvard, c.input, "03").lines, c.expected) << c.name;
  }
}

// In these cases the companion is style 1, and it takes both a negative hatch and style 3, in
// either order.
TEST(FormatVentura, Companions) {
  struct Case {
    const char* name;
    Lines input;
    Lines expected;
  };
  // Style 3 and then -12 brings the companion, but the -11 after it brings none although no new
  // style was read. When the hatch comes first, the companion follows the style line instead.
  // Hatch 2 becomes 3, which is positive, so nothing is added, and style 1 after -13 needs nothing
  // either.
  const Case cases[] = {
      {"HatchAfterHatchStyle",
       {codeLine(522), "      3", codeLine(524), listed(-12), codeLine(524), listed(-11)},
       join({{codeLine(522), "      3", codeLine(524), "    -12"},
             styleCompanion("1"),
             {codeLine(524), "    -11"}})},
      {"StyleAfterNegativeHatch",
       {codeLine(524), listed(-13), codeLine(522), "      3"},
       join({{codeLine(524), "    -13", codeLine(522), "      3"}, styleCompanion("1")})},
      {"IsoHatch",
       {codeLine(522), "      3", codeLine(524), listed(2)},
       {codeLine(522), "      3", codeLine(524), "      3"}},
      {"SolidStyle",
       {codeLine(524), listed(-13), codeLine(522), "      1"},
       {codeLine(524), "    -13", codeLine(522), "      1"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(kt::format(tw::FormatVentura, c.input, "09").lines, c.expected) << c.name;
  }
}

TEST(FormatLotus123, NoCompanions) {
  // The same style and hatch give Ventura a companion. Lotus only maps -12 to 14, and four lines
  // come back for the four read.
  const Lines input = {codeLine(522), "      3", codeLine(524), listed(-12)};
  EXPECT_EQ(kt::format(tw::FormatLotus123, input, "08").lines,
            (Lines{codeLine(522), "      3", codeLine(524), "     14"}));
}

}  // namespace
