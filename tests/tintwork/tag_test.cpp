// The format tag written into the Metafile Description on every pass, and
// CopyAndTag, which changes nothing else.
#include "tintwork/tag.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "driver_fixture.h"
#include "tintwork/detect.h"

namespace {

using twtest::Metafile;
using twtest::WorkFolder;

// Checks that TagDescription puts the format tag into the Metafile Description, and that
// CopyAndTag leaves the other lines alone. The WorkFolder fixture supplies the input text, the
// pass state and a recording display. TagDescription needs the code line to be current already: it
// writes that line, then reads, tags and counts the description itself. Further tests read a tag
// back through DetectSource and check the helpers AppendTag and FormatCode.
const std::string kDescription = "Clipharbor Metafile No. 3";
// The description has 25 characters, so 11 spaces bring the tag to column 37. Its code is the
// digit 0 followed by the target code 15.
const std::string kTagged = kDescription + std::string(11, ' ') + "TINTWORK/015";

struct TagCase {
  std::string description;
  std::string target;
  std::string written;
  std::string current;  // the current line afterwards
  friend void PrintTo(const TagCase& c, std::ostream* os) {
    *os << c.description << " for " << c.target;
  }
};

// WorkFolder already is a GoogleTest fixture, so only the parameter interface is added;
// TestWithParam would bring in a second testing::Test base.
class TagDescriptionTest : public WorkFolder, public ::testing::WithParamInterface<TagCase> {};

TEST_P(TagDescriptionTest, WritesCodeLineAndTaggedDescription) {
  const TagCase& c = GetParam();
  start({".code 102\t\t\t# Metafile Description", c.description, "next"});
  state.targetCode = c.target;
  tw::ReadLine(state);
  tw::TagDescription(state);
  // The code line is left for the caller to count.
  EXPECT_EQ(state.pass1Count, 1);  // the description line only
  EXPECT_EQ(state.line, c.current);
  // Exactly one line after the code line has been consumed, so the text behind the description is
  // still to be read.
  tw::ReadLine(state);
  EXPECT_EQ(state.line, "next");
  EXPECT_EQ(output(),
            (std::vector<std::string>{".code 102\t\t\t# Metafile Description", c.written}));
}

const std::string k34(34, 'd');
// Lengths 34 and 35 lie on either side of a change: both put the tag in column 37, with two spaces
// and one, but afterwards the current line is the tag alone for 34 and the whole line for 35.
const std::string k35(35, 'd');

// Retagging replaces only the two characters of the code and keeps the one after the slash: "109"
// becomes "115" for ZTK, and "R07" becomes "R15". An existing tag is not moved to column 37.
INSTANTIATE_TEST_SUITE_P(
    Cases, TagDescriptionTest,
    ::testing::Values(
        // 25 characters: the tag starts in column 37.
        TagCase{"Clipharbor Metafile No. 3", "01",
                "Clipharbor Metafile No. 3" + std::string(11, ' ') + "TINTWORK/001",
                "TINTWORK/001"},
        TagCase{k34, "05", k34 + "  TINTWORK/005", "TINTWORK/005"},
        TagCase{k35, "05", k35 + " TINTWORK/005", k35 + " TINTWORK/005"},
        TagCase{"", "02", std::string(36, ' ') + "TINTWORK/002", "TINTWORK/002"},
        // A tag keeps everything up to its marker; the old code and later text go.
        TagCase{"Clipharbor Metafile No. 3" + std::string(11, ' ') + "TINTWORK/001", "06",
                "Clipharbor Metafile No. 3" + std::string(11, ' ') + "TINTWORK/006",
                "Clipharbor Metafile No. 3" + std::string(11, ' ') + "TINTWORK/006"},
        TagCase{"Art TINTWORK/109 more words", "ZTK", "Art TINTWORK/115", "Art TINTWORK/115"},
        TagCase{"x TINTWORK/R07", "15", "x TINTWORK/R15", "x TINTWORK/R15"}));

TEST_F(WorkFolder, TagCountsIntoPassTwoInPassTwo) {
  start({".code 102", "Clipharbor Metafile No. 3"}, 2);
  state.targetCode = "02";
  tw::ReadLine(state);
  tw::TagDescription(state);
  EXPECT_EQ(state.pass1Count, 0);
  EXPECT_EQ(state.pass2Count, 1);
  EXPECT_TRUE(display.counts.empty() && display.percents.empty());  // nothing shown
}

// A description too long for its tag keeps its characters, and the tag is
// found again when the line is read back.
TEST_F(WorkFolder, LongDescriptionKeepsItsTagReadable) {
  const std::string longText = "Clipharbor " + std::string(244, 'x');  // 255 characters
  start({".code 102", longText});
  state.targetCode = "02";
  tw::ReadLine(state);
  tw::TagDescription(state);
  const std::vector<std::string> written = output();
  ASSERT_EQ(written.size(), 2u);
  // The line is now 268 characters long: 255, a space and the 12-character tag. A reader that cut
  // lines at 255 would lose the tag.
  EXPECT_EQ(written[1], longText + " TINTWORK/002");

  // The input is closed before its file is replaced by the tagged lines, then reopened so that
  // DetectSource sees the new text.
  state.in.close();
  kt::writeFile(tw::kInputFile, kt::crlf(written));
  tw::OpenWorkFiles(state);
  tw::DetectSource(state);
  EXPECT_TRUE(state.compatible);
  // The tag's "002" is reported as "2", the form in which the pass 1 table keeps its keys.
  EXPECT_EQ(state.sourceNumber, "2");
}

TEST(AppendTag, CutsAnOverlongDescriptionToTheLineLength) {
  // The limit of 255 applies to the description alone; the tag is added after the cut.
  const std::string line = tw::AppendTag(std::string(300, 'a'), '0', "15");
  EXPECT_EQ(line, std::string(255, 'a') + " TINTWORK/015");
}

TEST(FormatCode, LineArtRecordsTheMakersFormat) {
  EXPECT_EQ(tw::FormatCode("ZTK"), "15");
  EXPECT_EQ(tw::FormatCode("07"), "07");
}

// ---- CopyAndTag ----

TEST_F(WorkFolder, CopyAndTagChangesOnlyTheDescription) {
  const auto text = Metafile(kDescription, {".code 401\t\t\t# Polyline", "      0\t      0"});
  start(text);
  state.targetCode = "15";
  tw::CopyAndTag(state);
  auto expected = text;
  expected[3] = kTagged;
  EXPECT_EQ(output(), expected);
  EXPECT_EQ(state.pass1Count, static_cast<long>(text.size()));
  // Progress is shown for every line but the description.
  ASSERT_EQ(display.counts.size(), text.size() - 1);
  // The description is counted but not shown, so the last count still equals the number of lines
  // although one entry is missing.
  EXPECT_EQ(display.counts.back(), static_cast<long>(text.size()));
}

TEST_F(WorkFolder, CopyAndTagWithoutDescriptionCopiesEverything) {
  // Without a code 102 line nothing triggers the tag, and the copy simply runs to the end of the
  // input.
  const std::vector<std::string> text = {".code   1", "SAMPLE", ".code   2"};
  start(text);
  state.targetCode = "02";
  tw::CopyAndTag(state);
  EXPECT_EQ(output(), text);
}

}  // namespace
