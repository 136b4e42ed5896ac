// CheckLineArt: the origin marker decides between converting, colouring and copying.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "driver_fixture.h"
#include "platform/textscreen/textscreen.h"
#include "tintwork/lineart.h"

namespace {

using twtest::Metafile;
using twtest::WorkFolder;

// Pads the 25 characters to 36, so the tag in the descriptions below starts at column 37, where
// CheckLineArt also puts it on an untagged description.
const std::string kText = "Clipharbor Metafile No. 3" + std::string(11, ' ');

/// Keys from a string; the end of the input after it.
tw::KeyReader Keys(std::string keys) {
  // The string and the position are captured by value, because the parameter is gone by the time
  // the reader is called. Without mutable the position could not advance from call to call.
  return [keys, at = size_t{0}]() mutable {
    ts::Key key;
    if (at < keys.size()) {
      key.code = static_cast<unsigned char>(keys[at++]);
    } else {
      // Further calls give the end again, since the position no longer moves.
      key.end = true;
    }
    return key;
  };
}

// One marker with the keys typed at it. The outcome is a plain number that the test casts to
// LineArtOutcome: 0 copies, 1 converts and 2 colours.
struct MarkerCase {
  std::string name;
  char marker;
  std::string keys;
  int outcome;
  std::string description;  // in tempcgm.txt afterwards
  friend void PrintTo(const MarkerCase& c, std::ostream* os) { *os << c.name; }
};

class CheckLineArtTest : public WorkFolder, public ::testing::WithParamInterface<MarkerCase> {};

// The description is the fourth line of the text, hence index 3. Comparing the whole input shows
// that retagging leaves the other lines alone, and pass2Count staying 0 shows that the check's own
// reading is not counted as progress.
TEST_P(CheckLineArtTest, SetsOutcomeAndRetags) {
  const MarkerCase& c = GetParam();
  const auto text = Metafile(kText + "TINTWORK/" + c.marker + "15", {".code 306", "      1\t"});
  start(text, 2);
  state.targetCode = "ZTK";
  state.pass1Count = static_cast<long>(text.size());
  tw::CheckLineArt(state, Keys(c.keys));
  EXPECT_EQ(state.lineArtOutcome, static_cast<tw::LineArtOutcome>(c.outcome));
  EXPECT_EQ(state.pass2Count, 0);
  auto expected = text;
  expected[3] = c.description;
  EXPECT_EQ(input(), expected);
  // The input is at its first line and the output empty.
  tw::ReadLine(state);
  EXPECT_EQ(state.line, text[0]);
  EXPECT_TRUE(output().empty());
}

// Markers 0, r, R and x convert without a key: 0 becomes 1, r becomes 3, R becomes 4 and x stays.
// Markers 1 to 4 need an answer: yes turns 1 and 3 into r, 2 and 4 into R, while no keeps the
// marker. In "q\r 7Y" four keys are skipped before Y counts; "abc" runs out and ends as no.
INSTANTIATE_TEST_SUITE_P(
    Cases, CheckLineArtTest,
    ::testing::Values(MarkerCase{"ColourClipArt", '0', "", 1, kText + "TINTWORK/115"},
                      MarkerCase{"ColouredLineArt", 'r', "", 1, kText + "TINTWORK/315"},
                      MarkerCase{"ColouredFromR", 'R', "", 1, kText + "TINTWORK/415"},
                      MarkerCase{"OtherMarker", 'x', "", 1, kText + "TINTWORK/x15"},
                      MarkerCase{"OneYes", '1', "y", 2, kText + "TINTWORK/r15"},
                      MarkerCase{"TwoYes", '2', "Y", 2, kText + "TINTWORK/R15"},
                      MarkerCase{"ThreeYes", '3', "y", 2, kText + "TINTWORK/r15"},
                      MarkerCase{"FourYes", '4', "Y", 2, kText + "TINTWORK/R15"},
                      MarkerCase{"No", '1', "n", 0, kText + "TINTWORK/115"},
                      MarkerCase{"OtherKeysIgnored", '4', "q\r 7Y", 2, kText + "TINTWORK/R15"},
                      MarkerCase{"EndOfInputIsNo", '2', "abc", 0, kText + "TINTWORK/215"}),
    [](const auto& p) { return p.param.name; });

TEST_F(WorkFolder, ConversionWindowShowsLabelFormatsAndStatus) {
  start(Metafile(kText + "TINTWORK/115"), 2);
  state.targetCode = "ZTK";
  state.sourceNumber = "15";
  state.fileLabel = "ROSE.CGM";
  ts::Screen& screen = ts::screen();
  tw::CheckLineArt(state, Keys("N"));
  // Status window rows 12 to 19 from column 7: the title right-aligned in 53
  // columns, the label, the formats and the status of the answer.
  EXPECT_EQ(screen.rowText(12).substr(6, 53),
            std::string(14, ' ') + "Color / Black & White Conversion Window");
  EXPECT_EQ(screen.rowText(14).substr(8, 19), "Converting ROSE.CGM");
  EXPECT_EQ(screen.rowText(15).substr(8, 46), "Status: Preparing for metafile restruction ...");
  EXPECT_EQ(screen.rowText(17).substr(8, 30), "Input format: Morrowgate, Inc.");
  EXPECT_EQ(screen.rowText(19).substr(36, 10), "% complete");
  EXPECT_EQ(screen.cell(76, 21).bg, ts::kBlue);
  // Row 20 is the one just below the window's last row 19 and holds its shadow; row 21 is blue
  // background again.
  EXPECT_EQ(screen.cell(74, 20).bg, ts::kBlack);
}

// The 25 characters are padded to 36 before the tag is added, and no key is needed.
TEST_F(WorkFolder, UntaggedDescriptionIsTaggedAsConvertedClipArt) {
  start(Metafile("Clipharbor Metafile No. 3"), 2);
  state.targetCode = "ZTK";
  tw::CheckLineArt(state, Keys(""));
  EXPECT_EQ(state.lineArtOutcome, tw::LineArtOutcome::kConvert);
  EXPECT_EQ(input()[3], kText + "TINTWORK/115");
}

// The tag text is already there, so nothing is padded: marker 1 and format code 15 follow the
// slash directly.
TEST_F(WorkFolder, TagCutShortGetsItsMarker) {
  start(Metafile("Clipharbor TINTWORK/"), 2);
  state.targetCode = "ZTK";
  tw::CheckLineArt(state, Keys(""));
  EXPECT_EQ(state.lineArtOutcome, tw::LineArtOutcome::kConvert);
  EXPECT_EQ(input()[3], "Clipharbor TINTWORK/115");
}

// The three characters after the slash are overwritten in place, 002 by 115, so the tail keeps its
// column.
TEST_F(WorkFolder, TextAfterTheFormatCodeStays) {
  start(Metafile("Clipharbor TINTWORK/002 tail"), 2);
  state.targetCode = "ZTK";
  tw::CheckLineArt(state, Keys(""));
  EXPECT_EQ(input()[3], "Clipharbor TINTWORK/115 tail");
}

// Without a .code 102 line there is no description to tag: the input must not be rewritten.
TEST_F(WorkFolder, TextWithoutDescriptionIsLeftToCopy) {
  const std::vector<std::string> text = {".code   1", "SAMPLE", ".code   2"};
  start(text, 2);
  tw::CheckLineArt(state, Keys(""));
  EXPECT_EQ(state.lineArtOutcome, tw::LineArtOutcome::kCopy);
  EXPECT_EQ(input(), text);
  EXPECT_TRUE(output().empty());
}

TEST_F(WorkFolder, QuestionWindowAsksOnRed) {
  start(Metafile(kText + "TINTWORK/315"), 2);
  state.targetCode = "ZTK";
  ts::Screen& screen = ts::screen();
  // Takes a copy of the screen at the moment the key is read, because the answer changes the
  // screen before CheckLineArt returns.
  ts::Screen atKey;
  tw::CheckLineArt(state, [&] {
    atKey = screen;
    return ts::Key{.code = 'y', .extended = false, .end = false};
  });
  EXPECT_EQ(state.lineArtOutcome, tw::LineArtOutcome::kColour);
  EXPECT_EQ(atKey.rowText(14).substr(15, 51),
            "Selected CGM already formatted for use as line art.");
  EXPECT_EQ(atKey.rowText(16).substr(16, 46), "Would you like to randomly color image? (y/n) ");
  EXPECT_EQ(atKey.cell(16, 14).fg, ts::kLightGrey);
  EXPECT_EQ(atKey.cell(16, 14).bg, ts::kRed);
  EXPECT_EQ(atKey.cell(68, 18).bg, ts::kBlack);  // shadow
  EXPECT_EQ(atKey.cell(5, 11).bg, ts::kBlue);
  // Read from the live screen, not the copy: this status appears after the yes.
  EXPECT_EQ(screen.rowText(15).substr(8, 45), "Status: Altering colors and fill patterns ...");
}

}  // namespace
