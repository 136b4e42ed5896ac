// Output formatters for direct-colour targets: palettes, colour settings,
// backgrounds before picture bodies, hatch maps and solid companions.
#include "tintwork/format_direct.h"

#include <gtest/gtest.h>

#include "pass_runner.h"

namespace {

using kt::codeLine;
using kt::listed;
using Lines = std::vector<std::string>;

// The four lines a formatter is expected to add straight after the data line that calls for them:
// a 701 element, then a 522 element set to 1. They are spelled out instead of built with codeLine,
// and the tests compare whole outputs, so a change in their spacing or order fails.
const Lines kSolidCompanion = {".code 701", "      TINTWORK/100", ".code 522", "      1"};

// Joins the parts in order. An empty part adds nothing, which is how the tests below express "no
// hatch before" and "no companion after".
Lines join(std::initializer_list<Lines> parts) {
  Lines all;
  for (const Lines& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// What one procedure should write for one target. The target code travels with the procedure
// because a procedure may serve two targets and choose by that code, as the hatch cases for 13 and
// 14 show.
struct DirectFormatter {
  const char* name;
  kt::PassProcedure procedure;
  const char* target;
  std::array<const char*, 12> colours;  ///< the data line of each standard colour
  const char* background;               ///< before each picture body, or null
};

// Palette lines hold three fields of seven columns, background lines three fields of eight, so one
// padding does not fit both. The procedures in the PageMaker and Hollywood rows also serve targets
// 12 and 14, which appear only in the hatch and companion cases further down.
const DirectFormatter kFormatters[] = {
    {"Applause",
     tw::FormatApplause,
     "04",
     {"      0      0      0", "      0      0    255", "      0    128      0",
      "    191      0      0", "    255     36      0", "    201    102     36",
      "    191      0    191", "      0    255    255", "    255    255      0",
      "    255    194    166", "      0    128    255", "    255    255    255"},
     "     168     168     168"},
    {"WordPerfect",
     tw::FormatWordPerfect,
     "05",
     {"      0      0      0", "      0     36    201", "      0    162      0",
      "    182      0      0", "    255     36      0", "    170     85      0",
      "    113      0    113", "      0    235    255", "    255    210      0",
      "    255    153    117", "     97    112    194", "    255    255    255"},
     "     153     153     153"},
    {"PowerPoint",
     tw::FormatPowerPoint,
     "06",
     {"      0      0      0", "      0      0    255", "      0    128      0",
      "    191      0      0", "    255     36      0", "    168     87      0",
      "    191      0    191", "      0    255    255", "    255    255      0",
      "    255    184    153", "      0    128    255", "    255    255    255"},
     nullptr},
    {"CorelDraw",
     tw::FormatCorelDraw,
     "10",
     {"      0      0      0", "      0      0    255", "      0    128      0",
      "    191      0      0", "    250     71      0", "    168     87      0",
      "    191      0    191", "      0    255    255", "    255    255      0",
      "    255    191    120", "      0    128    255", "    255    255    255"},
     nullptr},
    {"PageMaker",
     tw::FormatPageMakerPersuasion,
     "11",
     {"      0      0      0", "      0      0    255", "      0    128      0",
      "    191      0      0", "    255     36      0", "    168     87      0",
      "    191      0    191", "      0    255    255", "    255    255      0",
      "    255    191    120", "      0    128    255", "    255    255    255"},
     nullptr},
    {"Hollywood",
     tw::FormatHollywoodWinWord,
     "13",
     {"      0      0      0", "      0      0    255", "      0    128      0",
      "    191      0      0", "    255     36      0", "    168     87      0",
      "    191      0    191", "      0    255    255", "    255    255      0",
      "    255    191    120", "      0    128    255", "    255    255    255"},
     nullptr},
};

/// A palette, one test each so that a parallel ctest runs them at once.
class FormatDirectPalette : public ::testing::TestWithParam<DirectFormatter> {};

// Colour n must become entry n - 1 under codes 504, 529 and 523 alike, with the code line left as
// it was. For Applause, 2 becomes 0 0 255. Since the whole output is compared, an extra element
// after a colour would fail too.
TEST_P(FormatDirectPalette, EveryStandardColour) {
  const DirectFormatter& f = GetParam();
  for (int n = 1; n <= 12; ++n) {
    for (int code : {504, 529, 523}) {
      const auto r = kt::format(f.procedure, {codeLine(code), listed(n)}, f.target);
      EXPECT_EQ(r.lines, (Lines{codeLine(code), f.colours[n - 1]}))
          << f.name << " colour " << n << " code " << code;
    }
  }
}

// GoogleTest wants unique test names of letters, digits and underscores, so the name of a new row
// in kFormatters has to keep to that.
INSTANTIATE_TEST_SUITE_P(Palettes, FormatDirectPalette, ::testing::ValuesIn(kFormatters),
                         [](const ::testing::TestParamInfo<DirectFormatter>& palette) {
                           return std::string(palette.param.name);
                         });

// The palette is looked up by text, not by number: "05" comes out as "05", although 5 has an
// entry. A value without an entry loses its padding and its trailing tab and is otherwise kept, so
// a padded 13 with a tab is written as the bare "13".
TEST(FormatDirectColour, OtherValuesWrittenUnpadded) {
  for (const DirectFormatter& f : kFormatters) {
    // 13 and 0 lie just outside the range 1 to 12, so an index that is off by one shows up here;
    // -1 adds a sign.
    for (const char* value : {"13", "0", "-1"}) {
      const auto r = kt::format(f.procedure, {codeLine(523), kt::value7(value) + "\t"}, f.target);
      EXPECT_EQ(r.lines, (Lines{codeLine(523), value})) << f.name;
    }
    // "05" is not the standard colour 5.
    EXPECT_EQ(kt::format(f.procedure, {codeLine(504), "     05"}, f.target).lines[1], "05");
  }
}

// Codes 109, 110 and 202 get the same fixed results from the six formatters, so one expected text
// serves the whole table.
TEST(FormatDirectSettings, RewrittenWherePresentNeverAdded) {
  // There is no code 4 line in this text, so the formatters that insert a background have no place
  // for it and need no separate expectation.
  const Lines input = {codeLine(109), listed(16),
                       codeLine(110), "      0       0       0     100     100     100",
                       codeLine(202), listed(0)};
  // 16 becomes 32 and 0 becomes 1. In the 110 line the second group of three goes from 100 to 255
  // while the first stays at 0, in the same columns.
  const Lines expected = {codeLine(109), "     32",
                          codeLine(110), "      0       0       0     255     255     255",
                          codeLine(202), "      1"};
  // None of the three settings occurs here, so the output must equal the input, including the 101
  // element that no formatter rewrites.
  const Lines without = {codeLine(1), "M", codeLine(101), listed(1), codeLine(2)};
  for (const DirectFormatter& f : kFormatters) {
    EXPECT_EQ(kt::format(f.procedure, input, f.target).lines, expected) << f.name;
    EXPECT_EQ(kt::format(f.procedure, without, f.target).lines, without) << f.name;
  }
}

// Two pictures are used because a background written once for the whole text would pass with one.
TEST(FormatDirectBackground, BeforeEveryPictureBody) {
  const Lines picture = {codeLine(3), "P", codeLine(4), codeLine(5)};
  const Lines input = join({picture, picture});
  for (const DirectFormatter& f : kFormatters) {
    const auto r = kt::format(f.procedure, input, f.target);
    // Without a background the text must come through unchanged, which also rules out a 207
    // element with no data.
    if (f.background == nullptr) {
      EXPECT_EQ(r.lines, input) << f.name;
      continue;
    }
    // The 207 element belongs after the picture's name line and directly before its code 4 line.
    const Lines body = {codeLine(3), "P", ".code 207", f.background, codeLine(4), codeLine(5)};
    EXPECT_EQ(r.lines, join({body, body})) << f.name;
    // The count is of lines read: two pictures of four lines give 8, although twelve lines are
    // written.
    EXPECT_EQ(r.pass2Count, 8) << f.name;
  }
}

// One Hatch Index: the number read, the exact data line written in its place, padding included,
// and whether the solid companion follows that line.
struct HatchCase {
  const char* name;
  kt::PassProcedure procedure;
  const char* target;
  long read;
  std::string written;
  bool companion;
};

// GoogleTest finds this by argument-dependent lookup. Without it, a failing case would be printed
// as the raw bytes of the struct.
void PrintTo(const HatchCase& c, std::ostream* os) { *os << c.name; }

class FormatDirectHatch : public testing::TestWithParam<HatchCase> {};

// Runs a single hatch element, so the companion can depend on nothing but this index and the
// target. For ApplauseMinus10 two lines are read and six written, and the count stays at 2.
TEST_P(FormatDirectHatch, MapsAndAddsTheSolidCompanion) {
  const HatchCase& c = GetParam();
  const auto r = kt::format(c.procedure, {codeLine(524), listed(c.read)}, c.target);
  const Lines expected = c.companion ? join({{codeLine(524), c.written}, kSolidCompanion})
                                     : Lines{codeLine(524), c.written};
  EXPECT_EQ(r.lines, expected);
  EXPECT_EQ(r.pass2Count, 2);
}

using tw::FormatApplause;
using tw::FormatHollywoodWinWord;
using tw::FormatPageMakerPersuasion;
using tw::FormatPowerPoint;
using tw::FormatWordPerfect;

// A negative result alone does not bring a companion. Applause adds one at -10 but not at -9,
// PowerPoint writes -3 for 2 without one, and PageMaker adds one at -3. WordPerfect turns -10 to
// -15 into positive numbers and adds none. Targets 13 and 14 share a procedure but differ: 1
// becomes 5 for Hollywood and 6 for WinWord.
INSTANTIATE_TEST_SUITE_P(
    Maps, FormatDirectHatch,
    testing::Values(
        HatchCase{"Applause1", FormatApplause, "04", 1, "     17", false},
        HatchCase{"Applause2", FormatApplause, "04", 2, "     11", false},
        HatchCase{"Applause3", FormatApplause, "04", 3, "      9", false},
        HatchCase{"Applause4", FormatApplause, "04", 4, "      8", false},
        HatchCase{"Applause5", FormatApplause, "04", 5, "     10", false},
        HatchCase{"Applause6", FormatApplause, "04", 6, "     15", false},
        HatchCase{"ApplauseMinus10", FormatApplause, "04", -10, "    -10", true},
        HatchCase{"ApplauseMinus12", FormatApplause, "04", -12, "    -12", true},
        HatchCase{"ApplauseMinus15", FormatApplause, "04", -15, "    -15", true},
        HatchCase{"ApplauseMinus9", FormatApplause, "04", -9, "     -9", false},
        HatchCase{"WordPerfectMinus10", FormatWordPerfect, "05", -10, "     15", false},
        HatchCase{"WordPerfectMinus11", FormatWordPerfect, "05", -11, "     14", false},
        HatchCase{"WordPerfectMinus12", FormatWordPerfect, "05", -12, "     13", false},
        HatchCase{"WordPerfectMinus13", FormatWordPerfect, "05", -13, "     12", false},
        HatchCase{"WordPerfectMinus14", FormatWordPerfect, "05", -14, "     12", false},
        HatchCase{"WordPerfectMinus15", FormatWordPerfect, "05", -15, "     11", false},
        HatchCase{"WordPerfect1", FormatWordPerfect, "05", 1, "      7", false},
        HatchCase{"WordPerfect2", FormatWordPerfect, "05", 2, "     -2", false},
        HatchCase{"WordPerfect3", FormatWordPerfect, "05", 3, "     -2", false},
        HatchCase{"WordPerfect4", FormatWordPerfect, "05", 4, "     26", false},
        HatchCase{"WordPerfect5", FormatWordPerfect, "05", 5, "     26", false},
        HatchCase{"WordPerfect6", FormatWordPerfect, "05", 6, "      7", false},
        HatchCase{"PowerPoint1", FormatPowerPoint, "06", 1, "      0", false},
        HatchCase{"PowerPoint2NoCompanion", FormatPowerPoint, "06", 2, "     -3", false},
        HatchCase{"PowerPoint5NoCompanion", FormatPowerPoint, "06", 5, "     -4", false},
        HatchCase{"PowerPointMinus11", FormatPowerPoint, "06", -11, "    -11", true},
        HatchCase{"PageMaker1", FormatPageMakerPersuasion, "11", 1, "     12", false},
        HatchCase{"Persuasion2", FormatPageMakerPersuasion, "12", 2, "      9", false},
        HatchCase{"PageMaker5", FormatPageMakerPersuasion, "11", 5, "     10", false},
        HatchCase{"PageMakerMinus13", FormatPageMakerPersuasion, "11", -13, "    -13", true},
        HatchCase{"PageMakerMinus3", FormatPageMakerPersuasion, "11", -3, "     -3", true},
        HatchCase{"Hollywood1", FormatHollywoodWinWord, "13", 1, "      5", false},
        HatchCase{"Hollywood2", FormatHollywoodWinWord, "13", 2, "      3", false},
        HatchCase{"Hollywood5", FormatHollywoodWinWord, "13", 5, "      4", false},
        HatchCase{"Hollywood6", FormatHollywoodWinWord, "13", 6, "      5", false},
        HatchCase{"WinWord1", FormatHollywoodWinWord, "14", 1, "      6", false},
        HatchCase{"WinWord2", FormatHollywoodWinWord, "14", 2, "      3", false},
        HatchCase{"WinWord5", FormatHollywoodWinWord, "14", 5, "      4", false},
        HatchCase{"WinWord6Stays", FormatHollywoodWinWord, "14", 6, "      6", false},
        HatchCase{"WinWordMinus14", FormatHollywoodWinWord, "14", -14, "    -14", true}),
    [](const testing::TestParamInfo<HatchCase>& p) { return p.param.name; });

// The worked example: Hatch Index -12, then Interior Style 3.
TEST(FormatApplause, WorkedExample) {
  // The companion appears twice, for separate reasons. Index -12 calls for one itself; style 3 is
  // then written as 2 and gets its own because the last hatch was -12. The formatter therefore has
  // to remember the hatch from one element to the next.
  const auto r =
      kt::format(tw::FormatApplause, {codeLine(524), listed(-12), codeLine(522), "      3"}, "04");
  EXPECT_EQ(r.lines, join({{codeLine(524), "    -12"},
                           kSolidCompanion,
                           {codeLine(522), "      2"},
                           kSolidCompanion}));
  // Four input lines are counted; the eight companion lines are not.
  EXPECT_EQ(r.pass2Count, 4);
}

// The style is mapped on its own (3 to 2, 4 to 0, 1 and 2 kept), while the companion also depends
// on the hatch read before it.
TEST(FormatApplause, InteriorStyles) {
  struct Case {
    Lines before;
    std::string style;
    Lines expected;
  };
  // The -9 case separates two decisions: that index gets no companion itself, yet the style after
  // it does. In the last case hatch 3 is written as 9, which is positive, so the style stays
  // alone.
  const Case cases[] = {
      // No hatch read yet: no companion.
      {{}, "      3", {codeLine(522), "      2"}},
      {{}, "      4", {codeLine(522), "      0"}},
      {{}, "      1", {codeLine(522), "      1"}},
      // A pattern after a negative hatch; after an ISO hatch no companion.
      {{codeLine(524), listed(-9)},
       "      2",
       join({{codeLine(524), "     -9", codeLine(522), "      2"}, kSolidCompanion})},
      {{codeLine(524), listed(3)}, "      3", {codeLine(524), "      9", codeLine(522), "      2"}},
  };
  for (const Case& c : cases) {
    // The hatch lines must come first and in the same run, since a remembered hatch affects only
    // the styles that follow it.
    const auto r = kt::format(tw::FormatApplause, join({c.before, {codeLine(522), c.style}}), "04");
    EXPECT_EQ(r.lines, c.expected) << c.style;
  }
}

TEST(FormatApplause, FillColourAsListed) {
  const auto r = kt::format(tw::FormatApplause, {codeLine(523), listed(5)}, "04");
  EXPECT_EQ(r.lines, (Lines{codeLine(523), "    255     36      0"}));
}

// Style 3 stays 3 here, whereas Applause turns it into 2.
TEST(FormatWordPerfect, InteriorStyleCopied) {
  const Lines input = {codeLine(522), "      3"};
  EXPECT_EQ(kt::format(tw::FormatWordPerfect, input, "05").lines, input);
}

// The hatch line passes through unchanged and gets no companion, unlike -12 under Applause. Styles
// keep their data line as read, even the tab and the x after 13. The companion follows 3 and 13
// but not 1, so the condition is not simply equality with 3.
TEST(FormatCorelDraw, RawStyleWithCompanionHatchUnchanged) {
  const auto r = kt::format(tw::FormatCorelDraw,
                            {codeLine(524), listed(-12), codeLine(522), "      3", codeLine(522),
                             "      1", codeLine(522), "     13\tx"},
                            "10");
  EXPECT_EQ(r.lines, join({{codeLine(524), listed(-12), codeLine(522), "      3"},
                           kSolidCompanion,
                           {codeLine(522), "      1", codeLine(522), "     13\tx"},
                           kSolidCompanion}));
}

// Checks the hatch and the style after it in one run, because the second result rests on what the
// first left behind. These three procedures keep style 3 as it is; only the companion varies.
TEST(FormatCompanionStyles, HatchStyleAfterNegativeHatch) {
  struct Case {
    kt::PassProcedure procedure;
    const char* target;
    long hatch;
    Lines hatchLines;  ///< what the Hatch Index becomes
    bool companion;    ///< whether the Interior Style 3 after it gets one
  };
  const Lines solid = kSolidCompanion;
  const Case cases[] = {
      {tw::FormatPageMakerPersuasion, "11", -11, join({{codeLine(524), "    -11"}, solid}), true},
      {tw::FormatPageMakerPersuasion, "11", 3, {codeLine(524), "      3"}, false},
      {tw::FormatHollywoodWinWord, "13", -15, join({{codeLine(524), "    -15"}, solid}), true},
      {tw::FormatHollywoodWinWord, "14", 4, {codeLine(524), "      4"}, false},
      // PowerPoint asks for "-1": the system hatches, not its own -3 and -4.
      {tw::FormatPowerPoint, "06", -10, join({{codeLine(524), "    -10"}, solid}), true},
      {tw::FormatPowerPoint, "06", -3, {codeLine(524), "     -3"}, false},
  };
  for (const Case& c : cases) {
    const auto r = kt::format(c.procedure,
                              {codeLine(524), listed(c.hatch), codeLine(522), "      3"}, c.target);
    const Lines style = {codeLine(522), "      3"};
    EXPECT_EQ(r.lines, join({c.hatchLines, style, c.companion ? solid : Lines{}}))
        << c.target << " " << c.hatch;
  }
  // Before any hatch (last hatch one blank, or empty) a hatch style gets nothing.
  for (const DirectFormatter& f : kFormatters) {
    // CorelDraw is left out here; its styles have their own test above.
    if (f.procedure == tw::FormatCorelDraw) continue;
    const Lines style = {codeLine(522), "      3"};
    // Applause rewrites 3 to 2 even when no hatch has been read, so the mapping does not wait for
    // one.
    const Lines expected =
        f.procedure == tw::FormatApplause ? Lines{codeLine(522), "      2"} : style;
    EXPECT_EQ(kt::format(f.procedure, style, f.target).lines, expected) << f.name;
  }
}

// Pass 2's percent: lines read in pass 2 against those of pass 1, shown once
// per turn with every line the rules read.
TEST(FormatProgress, PercentPerTurn) {
  // The turns take one, two and two lines: the code 3 line, the hatch with its data, the fill
  // colour with its data.
  const Lines input = {codeLine(3), codeLine(524), listed(-12), codeLine(523), listed(2)};
  // The last argument is the line count of pass 1, set to 4 although the text has five lines. The
  // running totals 1, 3 and 5 then give 25, 75 and 125, which shows that the percent is not capped
  // at 100 and that companion lines do not move it.
  const auto r = kt::format(tw::FormatApplause, input, "04", 4);
  EXPECT_EQ(r.progress.percents, (std::vector<long>{25, 75, 125}));
  EXPECT_EQ(r.pass2Count, 5);
}

// A line that holds a trigger text is taken as that element's code line.
TEST(FormatTriggers, FoundAnywhereInTheLine) {
  // The text before and after the trigger stays in the line, and the next line is still converted
  // as colour data: 2 becomes PowerPoint's 0 0 255.
  const auto r = kt::format(tw::FormatPowerPoint, {"note: .code 504 here", listed(2)}, "06");
  EXPECT_EQ(r.lines, (Lines{"note: .code 504 here", "      0      0    255"}));
}

// The last two digits of the tag change from 15 to the target's 10; the rest of the description,
// including its run of blanks, must stay the same.
TEST(FormatDescription, TagsWithTheTarget) {
  const auto r = kt::format(
      tw::FormatCorelDraw,
      {codeLine(102), "Clipharbor Metafile No. 3" + std::string(11, ' ') + "TINTWORK/015"}, "10");
  EXPECT_EQ(r.lines[1], "Clipharbor Metafile No. 3" + std::string(11, ' ') + "TINTWORK/010");
  EXPECT_EQ(r.pass2Count, 2);
}

}  // namespace
