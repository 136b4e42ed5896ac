// Source detection from the Metafile Description and the format lines.
#include "tintwork/detect.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "driver_fixture.h"
#include "platform/textscreen/textscreen.h"

namespace {

using twtest::Metafile;
using twtest::WorkFolder;

// A description line with the verdict expected for it. The source is compared only when the line
// is to be accepted.
struct DetectCase {
  std::string description;
  std::string source;
  bool compatible;
  // A friend defined inside the class is found by argument-dependent lookup, so a failure shows
  // the description itself.
  friend void PrintTo(const DetectCase& c, std::ostream* os) { *os << c.description; }
};

class ClassifyTest : public ::testing::TestWithParam<DetectCase> {};

// ClassifyDescription works on the text alone, so these cases need neither files nor a State.
TEST_P(ClassifyTest, ReadsSourceAndAcceptance) {
  const DetectCase& c = GetParam();
  const tw::Detection d = tw::ClassifyDescription(c.description);
  EXPECT_EQ(d.compatible, c.compatible);
  if (c.compatible) {
    EXPECT_EQ(d.sourceNumber, c.source);
  }
}

// The gap between description and tag: 25 characters of "Clipharbor Metafile No. 3" plus these 11
// put the tag at column 37.
const std::string kPad(11, ' ');

// Without a tag, "Clipharbor Metafile No. 3" gives source 15 wherever it stands in the line, but
// only in this exact case. With a tag the code decides, even against that phrase, and loses its
// leading zeros: 009 gives "9". A product word alone is not enough, as the QVR line shows.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClassifyTest,
    ::testing::Values(DetectCase{"Clipharbor Metafile No. 3", "15", true},
                      DetectCase{"xx Clipharbor Metafile No. 3 yy", "15", true},
                      DetectCase{"Clipharbor Metafile No. 3" + kPad + "TINTWORK/009", "9", true},
                      DetectCase{"Clipharbor Metafile No. 3" + kPad + "TINTWORK/015", "15", true},
                      DetectCase{"anything TINTWORK/007", "7", true},
                      // Line art is accepted only with a product word in the line.
                      DetectCase{"anything TINTWORK/115", "", false},
                      DetectCase{"Leafmax art TINTWORK/115", "15", true},
                      DetectCase{"Clipharbor TINTWORK/r04", "4", true},
                      // Only the first tag counts.
                      DetectCase{"a TINTWORK/1 b TINTWORK/005", "", false},
                      // A code cut short by the line end.
                      DetectCase{"TINTWORK/01", "1", true}, DetectCase{"TINTWORK/0", "", true},
                      DetectCase{"QVR Leafmax Metafile No. 1", "UNKNOWN", false},
                      DetectCase{"clipharbor metafile no. 3", "UNKNOWN", false},
                      DetectCase{"", "UNKNOWN", false}));

// Pins the source number of a refused line, which the cases above do not compare.
TEST(Classify, RefusedWithoutTagIsUnknown) {
  EXPECT_EQ(tw::ClassifyDescription("Some other picture").sourceNumber, "UNKNOWN");
}

TEST_F(WorkFolder, DetectSourceRewindsAndNeitherWritesNorCounts) {
  // Tag 006 differs from the 15 that the description alone would give, so "6" proves that the tag
  // was read.
  start(Metafile("Clipharbor Metafile No. 3" + kPad + "TINTWORK/006", {"P1"}));
  tw::DetectSource(state);
  EXPECT_EQ(state.sourceNumber, "6");
  EXPECT_TRUE(state.compatible);
  EXPECT_EQ(state.pass1Count, 0);
  // The next read yields the first line again, so the pass that follows detection sees the whole
  // text. The output is looked at last because output() closes it.
  tw::ReadLine(state);
  EXPECT_EQ(state.line, ".code   1\t\t\t# Begin Metafile");
  EXPECT_TRUE(output().empty());
}

// With no description code the search runs through the whole text; the input must still be rewound
// afterwards.
TEST_F(WorkFolder, TextWithoutDescriptionIsRefused) {
  start({".code   1", "SAMPLE", ".code   2"});
  tw::DetectSource(state);
  EXPECT_FALSE(state.compatible);
  EXPECT_EQ(state.sourceNumber, "UNKNOWN");
  tw::ReadLine(state);
  EXPECT_EQ(state.line, ".code   1");
}

// The description is the line after the code line. Here the input ends first, and that has to end
// in a refusal.
TEST_F(WorkFolder, DescriptionCodeOnLastLineIsRefused) {
  start({".code   1", ".code 102"});
  tw::DetectSource(state);
  EXPECT_FALSE(state.compatible);
}

// The two lookups take different spellings: sources have no leading zero, targets have two digits.
// "09" is therefore a target but no source. "ZTK" is a further target spelling with the same name
// as "15".
TEST(ApplicationTable, NamesBySourceAndTarget) {
  EXPECT_EQ(tw::SourceName("9"), "Ventura v3.0");
  EXPECT_EQ(tw::SourceName("09"), "");
  EXPECT_EQ(tw::SourceName("UNKNOWN"), "");
  EXPECT_EQ(tw::TargetName("09"), "Ventura v3.0");
  EXPECT_EQ(tw::TargetName("ZTK"), "Morrowgate, Inc.");
  EXPECT_EQ(tw::TargetName("15"), "Morrowgate, Inc.");
  EXPECT_EQ(tw::TargetName("16"), "");
  // The table is in source order: entry i has source i + 1 written without padding, and a target
  // of the same value. stoi accepts the zero in "09" but throws on text without a number.
  for (size_t i = 0; i < tw::kApplications.size(); ++i) {
    EXPECT_EQ(tw::kApplications[i].source, std::to_string(i + 1));
    EXPECT_EQ(std::stoi(std::string(tw::kApplications[i].target)), static_cast<int>(i + 1));
  }
}

TEST(ShowFormats, WritesBothFormatLinesInTheStatusWindow) {
  // The source is given unpadded and the target with two digits, as the name lookups expect them.
  tw::State s;
  s.sourceNumber = "15";
  s.targetCode = "09";
  tw::ShowFormats(s);
  // ShowFormats takes no screen argument; it draws on the shared one, which is read back here.
  const ts::Screen& screen = ts::screen();
  // Window row 6 is screen row 17; column 3 is screen column 9.
  const std::string row = screen.rowText(17);
  // The string counts from 0, so offset 8 is screen column 9. The label's 14 characters and the
  // name's 16 make 30.
  EXPECT_EQ(row.substr(8, 30), "Input format: Morrowgate, Inc.");
  // Offset 40 is screen column 41, or column 35 of a window whose left edge is 7.
  EXPECT_EQ(row.substr(40, 27), "Output format: Ventura v3.0");
  EXPECT_EQ(screen.cell(9, 17).bg, ts::kLightGrey);
  EXPECT_EQ(screen.cell(9, 17).fg, ts::kBlack);
  // The status window is still the current one after the call, so later writes land in it.
  EXPECT_EQ(screen.windowLeft(), 7);
  EXPECT_EQ(screen.windowBottom(), 19);
}

}  // namespace
