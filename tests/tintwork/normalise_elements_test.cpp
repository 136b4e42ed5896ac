// Input normalisers: backgrounds, colour tables, Message elements and their
// companions, interior styles, the description tag and the line count.
#include <gtest/gtest.h>

#include "pass_runner.h"
#include "tintwork/format_direct.h"
#include "tintwork/format_index.h"
#include "tintwork/normalise.h"
#include "tintwork/palettes.h"

namespace {

using kt::codeLine;
using kt::listed;
using Lines = std::vector<std::string>;

// One row of the table that the tests below loop over, so a rule shared by many normalisers is
// checked against each of them with the same input. 35mm Express has no row: it rewrites a
// background instead of dropping or copying it, and gets checks of its own.
struct Normaliser {
  const char* name;
  kt::PassProcedure procedure;
  // Passed on as the state's sourceNumber, in text form. A procedure that serves two applications
  // has a row for each number, such as 11 and 12.
  const char* source;
  // True when the code 207 line and its data line both vanish from the output; false when both are
  // expected back unchanged.
  bool dropsBackground;
  // True when a code 701 line goes together with the two lines after it; false when all three are
  // expected back byte for byte, trailing tabs included.
  bool dropsMessages;
};

// One row per normaliser (two sources for the shared ones).
const Normaliser kNormalisers[] = {
    {"QuattroPro", tw::NormaliseQuattroPro, "1", true, true},
    {"Harvard", tw::NormaliseHarvard, "3", false, true},
    {"Applause", tw::NormaliseApplause, "4", true, true},
    {"WordPerfect", tw::NormaliseWordPerfect, "5", true, false},
    {"PowerPoint", tw::NormalisePowerPoint, "6", false, true},
    {"Lotus123", tw::NormaliseLotus123, "8", false, false},
    {"Ventura", tw::NormaliseVentura, "9", false, true},
    {"CorelDraw", tw::NormaliseCorelDraw, "10", false, true},
    {"PageMaker", tw::NormalisePageMakerPersuasion, "11", false, true},
    {"Persuasion", tw::NormalisePageMakerPersuasion, "12", false, true},
    {"Hollywood", tw::NormaliseHollywoodWinWord, "13", false, true},
    {"WinWord", tw::NormaliseHollywoodWinWord, "14", false, true},
};

// Three seven-column values, each followed by a tab, as the lister writes them. The unequal
// numbers make a copied line easy to tell from a replaced one.
const std::string kBackgroundData = listed(10) + listed(20) + listed(30);

TEST(NormaliseBackground, DroppedOrCopiedBySource) {
  const Lines input = {codeLine(3), "P1", codeLine(207), kBackgroundData, codeLine(4)};
  for (const Normaliser& n : kNormalisers) {
    const auto r = kt::normalise(n.procedure, input, n.source);
    // A dropped background takes its data line along, so five lines shrink to three. The Picture
    // lines around it must survive in both cases.
    const Lines expected = n.dropsBackground ? Lines{codeLine(3), "P1", codeLine(4)} : input;
    EXPECT_EQ(r.lines, expected) << n.name;
    // The count is of lines read, not written: it stays 5 even where only three lines come out.
    // Pass 2 measures its percent against this number.
    EXPECT_EQ(r.pass1Count, 5) << n.name;
  }
}

// The data line is replaced whatever it held: 10, 20, 30 becomes 100, 100, 100. The new line has
// blanks between the columns and no tab at the end, unlike the listed input.
TEST(NormaliseBackground, ThirtyFiveMmExpressMakesItWhite) {
  const auto r = kt::normalise(tw::Normalise35mmExpress, {codeLine(207), kBackgroundData}, "7");
  EXPECT_EQ(r.lines, (Lines{codeLine(207), "    100     100     100"}));
}

// Copies the rule table into the vector type that PassResult uses, so that expected outputs can be
// put together from it line by line.
Lines standardTable() {
  return Lines(tw::rules::kStandardColourTable.begin(), tw::rules::kStandardColourTable.end());
}

// The table constant is first compared with literal text. The other tests build their expectations
// from that same constant, so without this check a changed number in it would go unnoticed by
// them.
TEST(NormaliseColourTable, FiveDataLinesBecomeTheStandardTable) {
  EXPECT_EQ(standardTable(),
            (Lines{"      1       0       0       0       0      14      79       0",
                   "     63       0      71       0       0     100      14       0",
                   "     79      40      14      44       0      44       0      92",
                   "    100     100      83       0     100      60      46      38",
                   "     44      76     100     100     100"}));
  Lines input = {codeLine(534)};
  // Each line holds the loop number and 99, for example 0 and 99, which matches no line of the
  // standard table. An input line that slipped through would therefore show up.
  for (int i = 0; i < 5; ++i) input.push_back(listed(i) + listed(99));
  input.push_back(codeLine(5));
  Lines expected = {codeLine(534)};
  for (const std::string& line : standardTable()) expected.push_back(line);
  expected.push_back(codeLine(5));
  // All three procedures get source number 8, though elsewhere 35mm Express runs as 7 and Ventura
  // as 9. The same table is expected from each of them.
  for (auto procedure : {tw::Normalise35mmExpress, tw::NormaliseLotus123, tw::NormaliseVentura}) {
    const auto r = kt::normalise(procedure, input, "8");
    EXPECT_EQ(r.lines, expected);
    EXPECT_EQ(r.pass1Count, 7);  // six for the element, one for End Picture
  }
}

// A table's data lines are all the lines up to the next directive line.
TEST(NormaliseColourTable, OtherLengthsKeepTheNextElement) {
  // Built once for both lengths, because the output must not depend on how many data lines came
  // in: the code line, five table lines, then the hatch element, eight lines in all.
  Lines expected = {codeLine(534)};
  for (const std::string& line : standardTable()) expected.push_back(line);
  expected.push_back(codeLine(524));
  // The value returns without the tab that listed(5) put behind it, as the hatch line is written
  // anew and not copied.
  expected.push_back("      5");
  // One length below the usual five and one above. A fixed skip of five lines would swallow the
  // hatch element in the first case and leave two old data lines behind in the second.
  for (int dataLines : {2, 7}) {
    Lines input = {codeLine(534)};
    for (int i = 0; i < dataLines; ++i) input.push_back(listed(i));
    input.push_back(codeLine(524));
    input.push_back(listed(5));
    const auto r = kt::normalise(tw::NormaliseLotus123, input, "8");
    EXPECT_EQ(r.lines, expected) << dataLines << " data lines";
    // With 2 data lines the input has 5 lines, with 7 it has 10; the count follows these and not
    // the eight lines written.
    EXPECT_EQ(r.pass1Count, static_cast<long>(input.size()));
  }
}

// Without data lines (a trigger text inside a string line) nothing replaces them.
TEST(NormaliseColourTable, WithoutDataLinesWritesNoTable) {
  // The code text stands in the middle of the line and a directive follows at once. A real code
  // 534 line without data does get the table, as the MissingDataLine rows show, so the two cases
  // must be told apart.
  const Lines input = {"Pic .code 534", codeLine(524), listed(5)};
  const auto r = kt::normalise(tw::NormaliseLotus123, input, "8");
  EXPECT_EQ(r.lines, (Lines{"Pic .code 534", codeLine(524), "      5"}));
  EXPECT_EQ(r.pass1Count, 3);
}

// No directive closes the table here. The end of the input has to do it, or the replacement would
// be lost with the single old data line.
TEST(NormaliseColourTable, AtTheEndStillWritesTheTable) {
  const auto r = kt::normalise(tw::NormaliseVentura, {codeLine(534), listed(1)}, "9");
  Lines expected = {codeLine(534)};
  for (const std::string& line : standardTable()) expected.push_back(line);
  EXPECT_EQ(r.lines, expected);
  EXPECT_EQ(r.pass1Count, 2);  // the lines that exist
}

// The normal forms: a Message and the two lines after it go, whether they are
// its own lines or the companion that a formatter put behind a marker.
TEST(NormaliseMessage, DroppedWithTwoLinesOrCopied) {
  // Both forms are three lines long, so one expected output and one count serve for either: 2
  // lines before, 3 for the Message and 1 after make 6.
  const Lines forms[] = {
      {codeLine(701), codeLine(522), "      1"},             // listed marker and companion
      {codeLine(701), listed(1) + listed(72), listed(101)},  // two lines of its own
  };
  for (const Lines& form : forms) {
    Lines input = {codeLine(3), "P1"};
    input.insert(input.end(), form.begin(), form.end());
    input.push_back(codeLine(5));
    for (const Normaliser& n : kNormalisers) {
      const auto r = kt::normalise(n.procedure, input, n.source);
      const Lines expected = n.dropsMessages ? Lines{codeLine(3), "P1", codeLine(5)} : input;
      EXPECT_EQ(r.lines, expected) << n.name;
      EXPECT_EQ(r.pass1Count, 6) << n.name;
    }
  }
  const Lines marker = {codeLine(701), codeLine(522), "      1"};
  EXPECT_EQ(kt::normalise(tw::Normalise35mmExpress, marker, "7").lines, marker);
}

// A Message in some unusual shape, with the lines that must be left after a normaliser that drops
// Messages has run.
struct MessageForm {
  const char* name;
  Lines input;
  Lines kept;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in failure messages
// instead of a dump of the object's bytes. It must stay in the same namespace as the type.
void PrintTo(const MessageForm& f, std::ostream* os) { *os << f.name; }

// Empty on purpose: it ties the suite name to the parameter type, which TEST_P and the
// instantiation need.
class NormaliseMessageForms : public testing::TestWithParam<MessageForm> {};

// Harvard stands in for the normalisers that drop Messages. Dropped lines still count as read, so
// the count must equal the input length in every row.
TEST_P(NormaliseMessageForms, KeepsEveryOtherElementWhole) {
  const MessageForm& f = GetParam();
  const auto r = kt::normalise(tw::NormaliseHarvard, f.input, "3");
  EXPECT_EQ(r.lines, f.kept);
  EXPECT_EQ(r.pass1Count, static_cast<long>(f.input.size()));
}

// What goes depends on the line after code 701. Plain lines go up to the next directive; a 522,
// 523 or 524 element goes only if it has data; any other directive stays. In OneOwnLine, hello
// goes and the 522 element after it is kept. The lambda turns row names into test names, so they
// must be unique and purely alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    LeftOpen, NormaliseMessageForms,
    testing::Values(
        // The formatter's own text: the tag line still there.
        MessageForm{"TaggedMarker",
                    {codeLine(701), "      TINTWORK/101", ".code 524", "     11", codeLine(5)},
                    {codeLine(5)}},
        MessageForm{"TaggedMarkerFill",
                    {codeLine(701), "      TINTWORK/102", ".code 523", "      9", codeLine(5)},
                    {codeLine(5)}},
        // A Message with one line of its own keeps the element after it.
        MessageForm{"OneOwnLine",
                    {codeLine(701), "hello", codeLine(522), "      1", codeLine(5)},
                    {codeLine(522), "      1", codeLine(5)}},
        MessageForm{"ThreeOwnLines",
                    {codeLine(701), listed(1), listed(2), listed(3), codeLine(5)},
                    {codeLine(5)}},
        // A marker followed by anything but a companion element takes nothing.
        MessageForm{"MarkerBeforePolyline",
                    {codeLine(701), codeLine(401), listed(0) + listed(0), codeLine(5)},
                    {codeLine(401), listed(0) + listed(0), codeLine(5)}},
        MessageForm{"MarkerBeforeCompanionWithoutData",
                    {codeLine(701), codeLine(522), codeLine(5)},
                    {codeLine(522), codeLine(5)}},
        // A companion with more data lines goes whole: none is left behind.
        MessageForm{"CompanionWithTwoDataLines",
                    {codeLine(701), codeLine(524), listed(9), listed(9), codeLine(5)},
                    {codeLine(5)}},
        MessageForm{"MarkerAtTheEnd", {codeLine(3), codeLine(701)}, {codeLine(3)}},
        MessageForm{"TwoMarkersInARow",
                    {codeLine(701), codeLine(701), codeLine(522), "      1", codeLine(5)},
                    {codeLine(5)}}),
    [](const testing::TestParamInfo<MessageForm>& p) { return p.param.name; });

TEST(NormaliseApplauseStyle, PatternBecomesHatchHollowBecomesEmpty) {
  // The mapping loses information: 2 and 3 both come out as 3, so the earlier style cannot be told
  // from the result. Styles 1 and 3 pass through unchanged.
  const std::pair<std::string, std::string> cases[] = {{"      2", "      3"},
                                                       {"      0", "      4"},
                                                       {"      1", "      1"},
                                                       {"      3", "      3"}};
  for (const auto& [read, written] : cases) {
    const auto r = kt::normalise(tw::NormaliseApplause, {codeLine(522), read}, "4");
    EXPECT_EQ(r.lines, (Lines{codeLine(522), written})) << read;
  }
  // Other normalisers copy Interior Style.
  const Lines style = {codeLine(522), "      2"};
  EXPECT_EQ(kt::normalise(tw::NormalisePowerPoint, style, "6").lines, style);
}

// The tag carries the target, not the source: target code 06 appears as 006 behind the slash,
// although the source is 9. The 25 characters of text and 11 blanks put the tag at column 37.
TEST(NormaliseDescription, TagsWithTheTargetCodeAndCountsTheLine) {
  const Lines input = {codeLine(1), "SAMPLE", codeLine(102), "Clipharbor Metafile No. 3",
                       codeLine(2)};
  const auto r = kt::normalise(tw::NormaliseVentura, input, "9", "06");
  // ASSERT and not EXPECT, because it leaves the test at once on a wrong size; the index below
  // would otherwise read outside the vector.
  ASSERT_EQ(r.lines.size(), 5u);
  EXPECT_EQ(r.lines[3], "Clipharbor Metafile No. 3" + std::string(11, ' ') + "TINTWORK/006");
  EXPECT_EQ(r.pass1Count, 5);
}

// A file without any of the normaliser's codes is copied; the count is its
// length, shown once per loop turn.
TEST(NormaliseCount, CopiesAndCountsEveryLine) {
  // None of these codes has a rule in any row's normaliser, and the last data value has no tab, so
  // any rewriting or reformatting would show as a difference.
  const Lines input = {codeLine(1), "SAMPLE", codeLine(401), listed(0) + "      0",
                       ".obox",     "x",      codeLine(2)};
  for (const Normaliser& n : kNormalisers) {
    const auto r = kt::normalise(n.procedure, input, n.source);
    EXPECT_EQ(r.lines, input) << n.name;
    EXPECT_EQ(r.pass1Count, 7) << n.name;
    // With no rule taking extra lines, every turn reads one line, which gives seven steps of one.
    EXPECT_EQ(r.progress.counts, (std::vector<long>{1, 2, 3, 4, 5, 6, 7})) << n.name;
  }
}

// Traced by turns: code 3 gives 1; the marker with its two companion lines gives 4; the hatch code
// and its value give 6; the last line gives 7. Lines that a rule reads are added before the next
// display, so the numbers may jump. The hatch value 9 becomes -11 on the way.
TEST(NormaliseCount, ShownOncePerTurnWithTheRuleLines) {
  const Lines input = {codeLine(3),   codeLine(701), codeLine(522), "      1",
                       codeLine(524), listed(9),     codeLine(5)};
  const auto r = kt::normalise(tw::NormaliseQuattroPro, input, "1");
  EXPECT_EQ(r.lines, (Lines{codeLine(3), codeLine(524), "    -11", codeLine(5)}));
  EXPECT_EQ(r.progress.counts, (std::vector<long>{1, 4, 6, 7}));
}

TEST(NormaliseCount, EmptyInputWritesNothing) {
  const auto r = kt::normalise(tw::NormaliseApplause, {}, "4");
  // Compares raw bytes, so that even a lone line end written for an empty input would fail.
  EXPECT_TRUE(r.bytes.empty());
  EXPECT_EQ(r.pass1Count, 0);
}

// An element without its data line, run through either pass, with the output and line count
// expected from it.
struct MissingData {
  const char* name;
  kt::PassProcedure procedure;
  // Chooses both the runner, format or normalise, and which of the two counters is compared.
  bool pass2;
  Lines input;
  Lines expected;
  // Lines read, so a written table or setting adds nothing: FormatColourTable turns 2 lines into 7
  // and still counts 2. HatchAtTheEnd expects 2 for a single input line, because its read past the
  // end is counted as well.
  long count;
};

void PrintTo(const MissingData& m, std::ostream* os) { *os << m.name; }

/// The lines one after the other, a colour table's five lines among them.
Lines With(Lines before, const tw::rules::ColourTableLines& table, const Lines& after = {}) {
  // The first parameter is taken by value, so this extends a copy. The last one may be left out
  // when the table ends the output.
  before.insert(before.end(), table.begin(), table.end());
  before.insert(before.end(), after.begin(), after.end());
  return before;
}

class MissingDataLine : public testing::TestWithParam<MissingData> {};

// An element listed without its data line never takes the next element's
// code line as its data. What the procedure itself gives such an element (the
// colour settings, a background, a colour table) is written in its place;
// nothing is written for a value that would come from the missing line, nor
// for a trigger text inside a string line (no element is there); past the end
// of the input the read is empty.
TEST_P(MissingDataLine, NextElementStays) {
  const MissingData& m = GetParam();
  // Target 04 and source 4 are used for every row, also for procedures of other applications, so a
  // row's expectation must hold under these numbers.
  const auto r =
      m.pass2 ? kt::format(m.procedure, m.input, "04") : kt::normalise(m.procedure, m.input, "4");
  EXPECT_EQ(r.lines, m.expected);
  EXPECT_EQ(m.pass2 ? r.pass2Count : r.pass1Count, m.count);
}

// The data line expected from Format35mmExpress when a code 207 line has none of its own.
const std::string kGrey = "     60      60      60";

// The same setting differs by pass for Applause: the normaliser writes 16, an extent up to 100 and
// mode 0 for codes 109, 110 and 202, the formatter 32, 255 and 1. HatchAtTheEnd shows an empty
// value padded to seven blanks. In the Description row a background follows the bare code 102
// line, with no tag because there is no text to carry it.
INSTANTIATE_TEST_SUITE_P(
    Edges, MissingDataLine,
    testing::Values(
        MissingData{"Hatch",
                    tw::NormaliseQuattroPro,
                    false,
                    {codeLine(524), codeLine(5)},
                    {codeLine(524), codeLine(5)},
                    2},
        MissingData{"HatchAtTheEnd",
                    tw::NormaliseQuattroPro,
                    false,
                    {codeLine(524)},
                    {codeLine(524), "       "},
                    2},
        MissingData{"DropBackground",
                    tw::NormaliseApplause,
                    false,
                    {codeLine(207), codeLine(4)},
                    {codeLine(4)},
                    2},
        MissingData{"Colour",
                    tw::NormaliseApplause,
                    false,
                    {codeLine(504), codeLine(4)},
                    {codeLine(504), codeLine(4)},
                    2},
        MissingData{"FormatColour",
                    tw::FormatApplause,
                    true,
                    {codeLine(523), codeLine(5)},
                    {codeLine(523), codeLine(5)},
                    2},
        MissingData{"FormatSelectionMode",
                    tw::FormatApplause,
                    true,
                    {codeLine(202), codeLine(5)},
                    {codeLine(202), "      1", codeLine(5)},
                    2},
        MissingData{"FormatValueExtent",
                    tw::FormatApplause,
                    true,
                    {codeLine(110), codeLine(5)},
                    {codeLine(110), "      0       0       0     255     255     255", codeLine(5)},
                    2},
        MissingData{"FormatMaximumIndex",
                    tw::FormatApplause,
                    true,
                    {codeLine(109), codeLine(5)},
                    {codeLine(109), "     32", codeLine(5)},
                    2},
        MissingData{"NormaliseSettings",
                    tw::NormaliseApplause,
                    false,
                    {codeLine(109), codeLine(110), codeLine(202), codeLine(5)},
                    {codeLine(109), "     16", codeLine(110),
                     "      0       0       0     100     100     100", codeLine(202), "      0",
                     codeLine(5)},
                    4},
        MissingData{"SettingsInAString",
                    tw::FormatApplause,
                    true,
                    {codeLine(3), "Pic .code 202 .code 110", codeLine(5)},
                    {codeLine(3), "Pic .code 202 .code 110", codeLine(5)},
                    3},
        MissingData{"WhiteBackground",
                    tw::Normalise35mmExpress,
                    false,
                    {codeLine(207), codeLine(5)},
                    {codeLine(207), "    100     100     100", codeLine(5)},
                    2},
        MissingData{"GreyBackgroundAfterExtent",
                    tw::Format35mmExpress,
                    true,
                    {codeLine(206), listed(0), codeLine(207), codeLine(4)},
                    {codeLine(206), listed(0), codeLine(207), kGrey, codeLine(4)},
                    4},
        MissingData{"FormatColourTable",
                    tw::Format35mmExpress,
                    true,
                    {codeLine(534), codeLine(5)},
                    With({codeLine(534)}, tw::rules::k35mmExpressColourTable, {codeLine(5)}),
                    2},
        MissingData{"FormatColourTableLast",
                    tw::FormatLotus123,
                    true,
                    {codeLine(534)},
                    With({codeLine(534)}, tw::rules::kLotus123ColourTable),
                    1},
        MissingData{"NormaliseColourTableLast",
                    tw::NormaliseVentura,
                    false,
                    {codeLine(534)},
                    With({codeLine(534)}, tw::rules::kStandardColourTable),
                    1},
        MissingData{"ColourTableInAStringLast",
                    tw::NormaliseVentura,
                    false,
                    {"Pic .code 534"},
                    {"Pic .code 534"},
                    1},
        MissingData{
            "BackgroundAndMessageInStrings",
            tw::NormaliseApplause,
            false,
            {codeLine(3), "Pic .code 207", codeLine(3), "Pic .code 701", codeLine(522), listed(1)},
            {codeLine(3), "Pic .code 207", codeLine(3), "Pic .code 701", codeLine(522), "      1"},
            6},
        MissingData{"Description",
                    tw::FormatApplause,
                    true,
                    {codeLine(102), codeLine(4)},
                    {codeLine(102), ".code 207", "     168     168     168", codeLine(4)},
                    2},
        MissingData{"DescriptionInAString",
                    tw::NormaliseQuattroPro,
                    false,
                    {codeLine(3), "Pic .code 102", codeLine(524), listed(9)},
                    {codeLine(3), "Pic .code 102", codeLine(524), "    -11"},
                    4}),
    [](const testing::TestParamInfo<MissingData>& p) { return p.param.name; });

// Lines are written with CR LF whether they were read with CR LF or LF.
TEST(NormaliseLineEnds, ReadsLfWritesCrLf) {
  // Calls the byte runner directly, since the line-based helpers would join the input with CR LF
  // and hide the case. The empty setup keeps the defaults, source 15 and target 01.
  const auto r = kt::runPassBytes(tw::NormaliseQuattroPro, ".code 524\n      9\t\n", {});
  EXPECT_EQ(r.bytes, ".code 524\r\n    -11\r\n");
}

}  // namespace
