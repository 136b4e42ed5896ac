// Colours and colour settings under the input normalisers: palette keys
// compared as texts, colour settings rewritten only where present.
#include <gtest/gtest.h>

#include "pass_runner.h"
#include "tintwork/normalise.h"
#include "tintwork/palettes.h"

namespace {

using kt::codeLine;
using kt::listed;
using Lines = std::vector<std::string>;

// The palette tables as colour keys, standard colours 1 to 12.
struct KeyColumn {
  // Shown in the failure message together with the colour number.
  const char* name;
  // Points at the program's own table, so the test follows the values the normalisers use.
  const tw::rules::Palette* palette;
  // Index i holds standard colour i + 1, the number written in place of a matching key.
  std::array<const char*, 12> keys;
};

// Written out by hand so that a slip in a palette shows up: 0, 128, 0 is "01280". Two tables
// differ from Shared in one key: CorelDraw in colour 5, 250710 for 255360, and PowerPoint in
// colour 10, 255184153 for 255191120.
const KeyColumn kKeyColumns[] = {
    {"Applause",
     &tw::rules::kApplausePalette,
     {"000", "00255", "01280", "19100", "255360", "20110236", "1910191", "0255255", "2552550",
      "255194166", "0128255", "255255255"}},
    {"WordPerfect",
     &tw::rules::kWordPerfectPalette,
     {"000", "036201", "01620", "18200", "255360", "170850", "1130113", "0235255", "2552100",
      "255153117", "97112194", "255255255"}},
    {"PowerPoint",
     &tw::rules::kPowerPointPalette,
     {"000", "00255", "01280", "19100", "255360", "168870", "1910191", "0255255", "2552550",
      "255184153", "0128255", "255255255"}},
    {"CorelDraw",
     &tw::rules::kCorelDrawPalette,
     {"000", "00255", "01280", "19100", "250710", "168870", "1910191", "0255255", "2552550",
      "255191120", "0128255", "255255255"}},
    {"Shared",
     &tw::rules::kSharedPalette,
     {"000", "00255", "01280", "19100", "255360", "168870", "1910191", "0255255", "2552550",
      "255191120", "0128255", "255255255"}},
};

// A key has no separators and no padding, so different colours can share one: 0, 128, 0 and 0, 12,
// 80 both give "01280".
TEST(Palettes, KeysAreTheDigitsRunTogether) {
  for (const KeyColumn& column : kKeyColumns) {
    for (size_t i = 0; i < 12; ++i) {
      EXPECT_EQ(tw::rules::ColourKey((*column.palette)[i]), column.keys[i])
          << column.name << " colour " << i + 1;
    }
  }
}

// Unlike the keys, these lines keep the three values apart, each right-aligned in seven columns.
// Index 3 is standard colour 4 and index 4 is colour 5.
TEST(Palettes, DataLinesAreThreeSevenColumnValues) {
  EXPECT_EQ(tw::rules::ColourLine(tw::rules::kApplausePalette[3]), "    191      0      0");
  EXPECT_EQ(tw::rules::ColourLine(tw::rules::kCorelDrawPalette[4]), "    250     71      0");
}

// One data line after the given code line, and what the procedure writes for it when run for that
// source number.
struct ColourCase {
  const char* name;
  kt::PassProcedure procedure;
  const char* source;
  int code;
  std::string dataLine;
  std::string written;
};

void PrintTo(const ColourCase& c, std::ostream* os) { *os << c.name; }

class NormaliseColour : public testing::TestWithParam<ColourCase> {};

// The code line has to come through unchanged, and both lines are counted.
TEST_P(NormaliseColour, WritesTheStandardNumberOrTheKey) {
  const ColourCase& c = GetParam();
  const auto r = kt::normalise(c.procedure, {codeLine(c.code), c.dataLine}, c.source);
  EXPECT_EQ(r.lines, (Lines{codeLine(c.code), c.written}));
  EXPECT_EQ(r.pass1Count, 2);
}

// Joins three listed numbers into the data line of a direct colour.
std::string rgb(int r, int g, int b) { return listed(r) + listed(g) + listed(b); }

// A key found in the palette gives its standard number, any other key is written itself,
// right-aligned in seven columns. WordPerfect's blue is 036201, so 0 0 255 stays as "  00255". 0
// 12 80 matches PowerPoint's "01280" and becomes 3. The index 3 matches no key and passes as it
// is. Nine digits exceed the width and are written whole, while an empty line gives seven blanks.
INSTANTIATE_TEST_SUITE_P(
    Keys, NormaliseColour,
    testing::Values(
        ColourCase{"ApplauseLine", tw::NormaliseApplause, "4", 504, rgb(0, 128, 0), "      3"},
        ColourCase{"WordPerfectFill", tw::NormaliseWordPerfect, "5", 523, rgb(0, 36, 201),
                   "      2"},
        ColourCase{"WordPerfectUnknownKeyWritten", tw::NormaliseWordPerfect, "5", 523,
                   rgb(0, 0, 255), "  00255"},
        ColourCase{"PowerPointEdgeSameKey", tw::NormalisePowerPoint, "6", 529, rgb(0, 12, 80),
                   "      3"},
        ColourCase{"CorelDrawFive", tw::NormaliseCorelDraw, "10", 504, rgb(250, 71, 0), "      5"},
        ColourCase{"PageMakerTen", tw::NormalisePageMakerPersuasion, "11", 523, rgb(255, 191, 120),
                   "     10"},
        ColourCase{"HollywoodWhite", tw::NormaliseHollywoodWinWord, "13", 529, rgb(255, 255, 255),
                   "     12"},
        ColourCase{"IndexPassesThrough", tw::NormaliseApplause, "4", 523, listed(3), "      3"},
        ColourCase{"DigitsRunTogether", tw::NormalisePowerPoint, "6", 504, rgb(1, 2, 3), "    123"},
        ColourCase{"LongKeyWhole", tw::NormaliseHollywoodWinWord, "14", 504, rgb(255, 255, 254),
                   "255255254"},
        ColourCase{"EmptyValue", tw::NormaliseCorelDraw, "10", 504, "", "       "}),
    [](const testing::TestParamInfo<ColourCase>& p) { return p.param.name; });

// Every direct-colour source: 109 becomes 16, 110 the extent 0 to 100, 202
// becomes indexed, whatever they held.
TEST(NormaliseColourSettings, DirectColourSourcesRewriteThem) {
  // The six procedures that replace direct colours by standard numbers; their settings have to
  // change with them, or the file would still announce direct colour.
  const kt::PassProcedure procedures[] = {
      tw::NormaliseApplause,  tw::NormaliseWordPerfect,         tw::NormalisePowerPoint,
      tw::NormaliseCorelDraw, tw::NormalisePageMakerPersuasion, tw::NormaliseHollywoodWinWord};
  // None of these values equals the expected one, so a setting that was merely copied would fail.
  const Lines input = {
      codeLine(109), listed(255),
      codeLine(110), listed(0) + listed(0) + listed(0) + listed(255) + listed(255) + listed(255),
      codeLine(202), listed(1)};
  const Lines expected = {codeLine(109), "     16",
                          codeLine(110), "      0       0       0     100     100     100",
                          codeLine(202), "      0"};
  // Source "4" is passed to all six, so the result here does not depend on the source number. The
  // count of 6 is three elements of two lines.
  for (kt::PassProcedure procedure : procedures) {
    const auto r = kt::normalise(procedure, input, "4");
    EXPECT_EQ(r.lines, expected);
    EXPECT_EQ(r.pass1Count, 6);
  }
}

// Colour-table and index sources keep colour settings and colour elements.
TEST(NormaliseColourSettings, OtherSourcesKeepThem) {
  const kt::PassProcedure procedures[] = {tw::NormaliseQuattroPro, tw::NormaliseHarvard,
                                          tw::Normalise35mmExpress, tw::NormaliseLotus123,
                                          tw::NormaliseVentura};
  // The triple 0 128 0 would become 3 under several palette procedures. Here it must stay, as must
  // the settings 109 and 202.
  const Lines input = {codeLine(109), listed(255),   codeLine(202),
                       listed(1),     codeLine(504), listed(0) + listed(128) + listed(0)};
  for (kt::PassProcedure procedure : procedures) {
    EXPECT_EQ(kt::normalise(procedure, input, "1").lines, input);
  }
}

}  // namespace
