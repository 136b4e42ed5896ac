// Hatch maps of the input normalisers: every entry, values mapped once, exact
// text comparison, and the value field's spacing.
#include <gtest/gtest.h>

#include "pass_runner.h"
#include "tintwork/normalise.h"

namespace {

using kt::codeLine;

// Runs the source normalisers' Hatch Index maps on small texts and compares the result line by
// line. Each HatchCase supplies a pass procedure, a source number, one data line and the line
// expected in its place. The parameterised test puts that data line between two code lines and
// passes the text to kt::normalise, which runs the procedure on temporary files and returns the
// output lines and counters. A separate test covers the CorelDraw normaliser, which copies the
// data line instead of mapping it.
struct HatchCase {
  const char* name;
  kt::PassProcedure procedure;
  // The number matters where one procedure serves two sources: NormaliseHollywoodWinWord turns 5
  // into 6 for source 13 but keeps 5 for source 14.
  const char* source;
  std::string dataLine;  ///< the Hatch Index data line read
  std::string written;   ///< the line written in its place
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// HatchCase. Failure messages then show the case name instead of the raw bytes of the struct.
void PrintTo(const HatchCase& c, std::ostream* os) { *os << c.name; }

// Gives a value right-aligned in seven columns and followed by a tab, so listed(4) is six spaces,
// "4" and the tab. The expected texts in the table have no tab, so these cases also require that
// the normaliser drops it.
std::string listed(long v) { return kt::listed(v); }

class NormaliseHatch : public testing::TestWithParam<HatchCase> {};

TEST_P(NormaliseHatch, MapsTheValueField) {
  const HatchCase& c = GetParam();
  const auto r = kt::normalise(c.procedure, {codeLine(524), c.dataLine, codeLine(5)}, c.source);
  // This must stop the test on a mismatch, because the checks below index the lines and would read
  // past the end of a shorter result.
  ASSERT_EQ(r.lines.size(), 3u);
  EXPECT_EQ(r.lines[0], codeLine(524));
  // The written field is seven characters wide even when the value is not in the map: "09" comes
  // back as five spaces and "09".
  EXPECT_EQ(r.lines[1], c.written);
  EXPECT_EQ(r.lines[2], codeLine(5));
  // The mapped data line counts like the code lines around it. Pass 2 measures its percent against
  // this total, so a normaliser that reads a line without counting it would distort the progress.
  EXPECT_EQ(r.pass1Count, 3);
}

using tw::NormaliseApplause;
using tw::NormaliseHarvard;
using tw::NormaliseHollywoodWinWord;
using tw::NormaliseLotus123;
using tw::NormalisePageMakerPersuasion;
using tw::NormalisePowerPoint;
using tw::NormaliseQuattroPro;
using tw::NormaliseVentura;
using tw::NormaliseWordPerfect;

// Case names become part of the test names, so they must be unique and use only letters, digits
// and underscores; that is why negative values are spelled "Minus2". The "Keeps" cases pin values
// that must pass through unmapped.
INSTANTIATE_TEST_SUITE_P(
    Maps, NormaliseHatch,
    testing::Values(
        HatchCase{"QuattroPro4", NormaliseQuattroPro, "1", listed(4), "      5"},
        HatchCase{"QuattroPro6", NormaliseQuattroPro, "1", listed(6), "      1"},
        HatchCase{"QuattroPro7", NormaliseQuattroPro, "1", listed(7), "      2"},
        HatchCase{"QuattroPro9", NormaliseQuattroPro, "1", listed(9), "    -11"},
        HatchCase{"QuattroPro10", NormaliseQuattroPro, "1", listed(10), "    -15"},
        HatchCase{"QuattroPro11", NormaliseQuattroPro, "1", listed(11), "    -13"},
        HatchCase{"QuattroProKeeps5", NormaliseQuattroPro, "1", listed(5), "      5"},
        HatchCase{"Harvard6", NormaliseHarvard, "3", listed(6), "      1"},
        HatchCase{"Harvard7", NormaliseHarvard, "3", listed(7), "      2"},
        HatchCase{"Harvard8", NormaliseHarvard, "3", listed(8), "      5"},
        HatchCase{"Harvard9", NormaliseHarvard, "3", listed(9), "    -14"},
        HatchCase{"Harvard10", NormaliseHarvard, "3", listed(10), "    -15"},
        HatchCase{"Applause8", NormaliseApplause, "4", listed(8), "      4"},
        HatchCase{"Applause9", NormaliseApplause, "4", listed(9), "      3"},
        HatchCase{"Applause10", NormaliseApplause, "4", listed(10), "      5"},
        HatchCase{"Applause11", NormaliseApplause, "4", listed(11), "      2"},
        HatchCase{"Applause15", NormaliseApplause, "4", listed(15), "      6"},
        HatchCase{"Applause17", NormaliseApplause, "4", listed(17), "      1"},
        HatchCase{"WordPerfectMinus2", NormaliseWordPerfect, "5", listed(-2), "      3"},
        HatchCase{"WordPerfect7", NormaliseWordPerfect, "5", listed(7), "      6"},
        HatchCase{"WordPerfect11", NormaliseWordPerfect, "5", listed(11), "    -15"},
        HatchCase{"WordPerfect12", NormaliseWordPerfect, "5", listed(12), "    -13"},
        HatchCase{"WordPerfect13", NormaliseWordPerfect, "5", listed(13), "    -12"},
        HatchCase{"WordPerfect14", NormaliseWordPerfect, "5", listed(14), "    -11"},
        HatchCase{"WordPerfect15", NormaliseWordPerfect, "5", listed(15), "    -10"},
        HatchCase{"WordPerfect26", NormaliseWordPerfect, "5", listed(26), "      4"},
        HatchCase{"PowerPointMinus4", NormalisePowerPoint, "6", listed(-4), "      5"},
        HatchCase{"PowerPointMinus3", NormalisePowerPoint, "6", listed(-3), "      2"},
        HatchCase{"PowerPoint0", NormalisePowerPoint, "6", listed(0), "      1"},
        HatchCase{"Lotus2", NormaliseLotus123, "8", listed(2), "      3"},
        HatchCase{"Lotus10", NormaliseLotus123, "8", listed(10), "    -10"},
        HatchCase{"Lotus12", NormaliseLotus123, "8", listed(12), "    -11"},
        HatchCase{"Lotus14", NormaliseLotus123, "8", listed(14), "    -13"},
        HatchCase{"Lotus15", NormaliseLotus123, "8", listed(15), "    -14"},
        // Mapped once: 7 becomes 3 and stays 3; a 3 read becomes 2.
        HatchCase{"Ventura3", NormaliseVentura, "9", listed(3), "      2"},
        HatchCase{"Ventura4", NormaliseVentura, "9", listed(4), "      5"},
        HatchCase{"Ventura6", NormaliseVentura, "9", listed(6), "      1"},
        HatchCase{"Ventura7", NormaliseVentura, "9", listed(7), "      3"},
        HatchCase{"Ventura8", NormaliseVentura, "9", listed(8), "      4"},
        HatchCase{"PageMaker9", NormalisePageMakerPersuasion, "11", listed(9), "      2"},
        HatchCase{"Persuasion10", NormalisePageMakerPersuasion, "12", listed(10), "      5"},
        HatchCase{"PageMaker12", NormalisePageMakerPersuasion, "11", listed(12), "      1"},
        HatchCase{"Hollywood5", NormaliseHollywoodWinWord, "13", listed(5), "      6"},
        HatchCase{"WinWordKeeps5", NormaliseHollywoodWinWord, "14", listed(5), "      5"},
        // Values are compared as texts: "09" is not "9".
        HatchCase{"LeadingZeroNotMapped", NormaliseQuattroPro, "1", "09", "     09"},
        // The value field is the first seven characters: later values are dropped.
        HatchCase{"FirstFieldOnly", NormaliseHarvard, "3", listed(9) + "     77\t", "    -14"},
        HatchCase{"BlankValue", NormaliseHarvard, "3", "          ", "       "},
        HatchCase{"FieldIsSevenCharacters", NormaliseVentura, "9", "1234567890", "1234567"}),
    [](const testing::TestParamInfo<HatchCase>& p) { return p.param.name; });

TEST(NormaliseHatchCorelDraw, HatchIndexPassesUnchanged) {
  // Hatch 9 is a value that the Quattro Pro, Harvard, Applause and PageMaker maps change, so a map
  // applied here by mistake would show. The text also ends directly after the data line, with no
  // closing code line.
  const auto r = kt::normalise(tw::NormaliseCorelDraw, {codeLine(524), listed(9)}, "10");
  // The tab from listed() is still expected here, unlike in the mapped cases: the whole line is
  // copied, not rewritten as a seven-character field.
  EXPECT_EQ(r.lines, (std::vector<std::string>{codeLine(524), listed(9)}));
}

}  // namespace
