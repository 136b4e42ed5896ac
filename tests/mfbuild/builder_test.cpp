// The builder run as a program on small texts: every line kind, the element
// encodings and the rules for lines that do not fit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "build_helpers.h"

namespace {

using mfbuildtest::buildLines;
using mfbuildtest::hex;
using mfbuildtest::toHex;

// Runs mfbuild on short texts and compares the metafile it writes byte for byte. Tables of
// accepted texts go through expectBuilds, which hands each case's lines to buildLines and expects
// exit code 0 and the listed bytes; the test of refused texts has its own loop, since there the
// message and the absent output matter. Together the cases fix when an element is written: at the
// next code line or at an unknown directive, with End Metafile written at once. A header word in
// the expected bytes is class * 4096 + identifier * 32 + byte count, and code 401 stands for class
// 4, identifier 1.
struct Case {
  std::string name;
  std::vector<std::string> lines;
  std::string want;  // hexadecimal
};

void expectBuilds(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    mfbuildtest::Built b = buildLines(c.lines);
    // A mismatch does not end the loop: the case is named with the program's own message, and the
    // cases after it still run.
    EXPECT_EQ(b.exitCode, 0) << c.name << ": " << b.err;
    // The expected text goes through hex and back through toHex, so its spacing is free: "0027 06
    // 53414d504c45 00" takes the same form as the result.
    EXPECT_EQ(toHex(b.bytes), toHex(hex(c.want))) << c.name;
  }
}

// The low five bits of a header hold a byte count up to 30; 31 there means that the count follows
// in a word of its own. Four points are 16 bytes, so 4020 + 10 = 4030; ten points are 40 bytes, so
// 40ff and then 0028. A listed code is split so that the identifier stays positive: 1563 gives
// 000f 003f, and -95 is -1 * 100 + 5, so ffff 0005. The word before the pairs counts them.
TEST(Builder, WritesEachElementKind) {
  expectBuilds({
      {"end metafile", {".code   2\t\t\t# End Metafile"}, "0040"},
      {"begin metafile",
       {".code   1\t\t\t# Begin Metafile", "SAMPLE", ".code 2"},
       "0027 06 53414d504c45 00 0040"},
      {"polyline of four points",
       {".code 401", "1 2", "3 4", "5 6", "7 8", ".code 2"},
       "4030 0001 0002 0003 0004 0005 0006 0007 0008 0040"},
      {"polygon of ten points in the long form",
       {".code 407", "1 1", "2 2", "3 3", "4 4", "5 5", "6 6", "7 7", "8 8", "9 9", "10 10",
        ".code 2"},
       "40ff 0028 0001 0001 0002 0002 0003 0003 0004 0004 0005 0005 0006 0006 0007 0007"
       " 0008 0008 0009 0009 000a 000a 0040"},
      {"interior style", {".code 522", "      1", ".code 2"}, "52c2 0001 0040"},
      {"elements list",
       {".code 111", "      1\t# Begin Metafile", "    401", ".code 2"},
       "116a 0002 0000 0001 0004 0001 0040"},
      {"elements list of three",
       {".code 111", "1", "401", "1563", ".code 2"},
       "116e 0003 0000 0001 0004 0001 000f 003f 0040"},
      {"elements list with negative classes",
       {".code 111", "    -95\t# Unknown Code", "-99", ".code 2"},
       "116a 0002 ffff 0005 ffff 0001 0040"},
      {"negative words", {".code 201", "-1 -32768 32767", ".code 2"}, "2026 ffff 8000 7fff 0040"},
      {"unsigned spelling of a word",
       {".code 201", "65535 32768", ".code 2"},
       "2024 ffff 8000 0040"},
  });
}

// The count byte is part of the parameter length. In a short header the zero that evens out the
// element is not counted: "P2" has 0063, three bytes, and then the pad. A long header does count
// it: 30 characters and their count byte are 31 bytes, yet the length word is 0020, 32.
TEST(Builder, WritesStringsWithCountAndPad) {
  // 29 and 30 lie on either side of the short form's limit, and 254 is the longest string taken;
  // 255 is among the refusals below.
  std::string s29(29, 'a'), s30(30, 'b'), s254(254, 'c');
  expectBuilds({
      {"29 characters in the short form",
       {".code 102", s29, ".code 2"},
       "105e 1d " + toHex(s29) + " 0040"},
      {"30 characters in the long form",
       {".code 102", s30, ".code 2"},
       "105f 0020 1e " + toHex(s30) + " 00 0040"},
      {"254 characters",
       {".code 102", s254, ".code 2"},
       "105f 0100 fe " + toHex(s254) + " 00 0040"},
      {"the last string line wins", {".code 3", "first", "P2", ".code 2"}, "0063 02 5032 00 0040"},
      {"leading blanks and number signs stay",
       {".code 3", "  # x", ".code 2"},
       "0066 05 2020232078 0040"},
      {"no string line is the empty string", {".code 1", ".code 2"}, "0021 00 00 0040"},
      {"zero and carriage return characters are carried",
       {".code 3", std::string("a\0b\rc", 5), ".code 2"},
       "0066 05 6100620d63 0040"},
      {"an empty line is the empty string", {".code 1", "x", "", ".code 2"}, "0021 00 00 0040"},
  });
}

// Scanning stops at the first thing that is no number, and the values before it count. A value
// line gives at most eight words, so 9 and 10 are lost; a point line needs two integers and
// ignores a third. A list gets its count word only with its first entry, hence 1160 for none and
// 1166 for one pair. Data after End Metafile belongs to no element, but a later code line starts a
// new one.
TEST(Builder, ReadsDataLinesLoosely) {
  expectBuilds({
      {"eight values from a line",
       {".code 201", "1 2 3 4 5 6 7 8 9 10", ".code 2"},
       "2030 0001 0002 0003 0004 0005 0006 0007 0008 0040"},
      {"scanning stops at a comma", {".code 201", "5,6", ".code 2"}, "2022 0005 0040"},
      {"lines without numbers add nothing",
       {".code 201", "# 1", "", "abc", ".code 2"},
       "2020 0040"},
      {"point lines without two integers add no point",
       {".code 401", "5", "x 1", "1 2 3", ".code 2"},
       "4024 0001 0002 0040"},
      {"elements-list lines without an integer add nothing",
       {".code 111", "# 1", "1", "", ".code 2"},
       "1166 0001 0000 0001 0040"},
      {"an elements list without lines has no count", {".code 111", ".code 2"}, "1160 0040"},
      {"data before the first code line", {"1 2 3", "text", ".code 2"}, "0040"},
      {"data after end metafile",
       {".code 2", "1 2", ".code 201", "7", ".code 2"},
       "0040 2022 0007 0040"},
      {"lf line ends", {".code 201\n7\n.code 2"}, "2022 0007 0040"},
  });
}

// A directive is told by how its word begins, so .codes acts as .code, but the number must stand
// apart from the word: .code401 gives code 0, and its two words follow the header 0004. A box
// directive takes the next line whatever it holds; when that is ".code 5", element 5 never starts
// and element 201 stays pending until ".code 2".
TEST(Builder, ReadsCodeAndBoxDirectives) {
  expectBuilds({
      {"code with other text", {".code 401 polyline", "1 2", ".code 2"}, "4024 0001 0002 0040"},
      {"code with nothing after", {".code 401", "1 2", ".code\t2"}, "4024 0001 0002 0040"},
      {"directive word alone is no-op", {".code", ".code 2"}, "0000 0040"},
      {"number run into the word is no-op", {".code401", "1 2", ".code 2"}, "0004 0001 0002 0040"},
      {"longer words select the same directive", {".codes 201", "7", ".codex 2"}, "2022 0007 0040"},
      {"box line is not read as data",
       {".code 401", "1 2", ".obox", "1 2 1 2", ".code 5", ".code 2"},
       "4024 0001 0002 00a0 0040"},
      {"box directive swallows a code line",
       {".code 201", "7", ".obox", ".code 5", ".code 2"},
       "2022 0007 0040"},
      {"global box after end", {".code 2", ".gbox", "0 0 100 50"}, "0040"},
      {"box directive on the last line", {".code 2", ".gbox"}, "0040"},
  });
}

// The directive writes the pending element but keeps its code, so later data makes a second
// element of the same code, with length and list count started afresh. An element without data is
// written once too (00a0); after that, only a line that adds something makes it pending again.
TEST(Builder, UnknownDirectiveWritesThePendingElement) {
  expectBuilds({
      {"written at once", {".code 201", "7", ".comment"}, "2022 0007"},
      {"written again with new data",
       {".code 401", "1 2", ".split", "3 4", ".code 2"},
       "4024 0001 0002 4024 0003 0004 0040"},
      {"not written again without new data", {".code 5", ".note", ".note", ".code 2"}, "00a0 0040"},
      {"lines adding nothing are no new data",
       {".code 201", "7", ".x", "# c", ".code 2"},
       "2022 0007 0040"},
      {"string written again agrees",
       {".code 3", "AB", ".x", "C", ".code 2"},
       "0063 02 4142 00 0062 01 43 0040"},
      {"string not written again", {".code 3", "AB", ".x", ".code 2"}, "0063 02 4142 00 0040"},
      {"elements list counts again",
       {".code 111", "1", ".x", "2", ".code 2"},
       "1166 0001 0000 0001 1166 0001 0000 0002 0040"},
      {"nothing pending after end", {".code 2", ".x"}, "0040"},
  });
}

// The end of the text writes nothing. Element 1 goes out when ".code 201" is read; the 7 is
// dropped because no code line follows, and the exit code is still 0.
TEST(Builder, DropsAnElementPendingAtTheEnd) {
  expectBuilds({
      {"no end metafile", {".code 1", "S", ".code 201", "7"}, "0022 01 53"},
  });
}

// Each directive acts after those before it: scale then move takes x = 1 to 1 * 2 + 10 = 12
// (000c), move then scale to (1 + 10) * 2 = 22 (0016). Points are transformed as they are read, so
// the list with .tran inside stays one element, 4028. The full turn expects 30001 29999 for 30000
// 30000, which fixes the builder's rounding as well.
TEST(Builder, TransformsOnlyPointsReadAfterTheDirective) {
  expectBuilds({
      {"scale then move",
       {".scal", "2 2", ".tran", "10 0", ".code 401", "1 1", ".code 2"},
       "4024 000c 0002 0040"},
      {"move then scale",
       {".tran", "10 0", ".scal", "2 2", ".code 401", "1 1", ".code 2"},
       "4024 0016 0002 0040"},
      {"rotate a full turn",
       {".rotate", "360", ".code 407", "30000 30000", ".code 2"},
       "40e4 7531 752f 0040"},
      {"a directive splits a point list",
       {".code 401", "1 1", ".tran", "10 10", "1 1", ".code 2"},
       "4028 0001 0001 000b 000b 0040"},
      {"the transform lasts the whole run",
       {".tran", "5 0", ".code 401", "1 1", ".code 401", "2 2", ".code 2"},
       "4024 0006 0001 4024 0007 0002 0040"},
      {"other coordinates stay",
       {".scal", "2 2", ".code 201", "1 1", ".code 2"},
       "2024 0001 0001 0040"},
      {"argument lines without their reals change nothing",
       {".tran", "5", ".scal", "x y", ".rota", "", ".code 401", "1 1", ".code 2"},
       "4024 0001 0001 0040"},
      {"an argument line is never a directive",
       {".code 401", ".tran", ".code 2", "1 1", ".code 2"},
       "4024 0001 0001 0040"},
      {"a transform on the last line", {".code 2", ".tran"}, "0040"},
  });
}

TEST(Builder, SplitsLongLinesIntoFurtherLines) {
  // The 1023rd character ends the first piece inside "23": the rest is read as 3.
  std::string line = "1" + std::string(1020, ' ') + "23";
  // The case with "4" added depends on this exact length: the first piece ends after "23" and
  // gives 1 and 23 (0017), and the character left over is read as a line of its own, giving 4 and
  // not 234.
  ASSERT_EQ(line.size(), 1023u);
  expectBuilds({
      {"rest of a long line", {".code 201", line + "4", ".code 2"}, "2026 0001 0017 0004 0040"},
      {"exactly 1023 characters", {".code 201", line, ".code 2"}, "2024 0001 0017 0040"},
  });
}

// Input the encoding cannot carry stops the build with exit code 2 and the line;
// the output is written whole or not at all, so nothing is created.
struct Refusal {
  std::string name;
  std::vector<std::string> lines;
  // The text after the program's name and "standard input: "; line numbers in it count from 1.
  std::string message;
};

TEST(Builder, RefusesWhatTheEncodingCannotCarry) {
  std::vector<std::string> longList{".code 201"};
  for (int i = 0; i < 2048; ++i) longList.push_back("1 2 3 4 5 6 7 8");  // 16384 words
  std::vector<std::string> fullList = longList;
  fullList.back() = "1 2 3 4 5 6 7";  // 16383 words: still fits
  fullList.push_back(".code 2");
  mfbuildtest::Built full = buildLines(fullList);
  EXPECT_EQ(full.exitCode, 0) << full.err;
  // The long header, 16383 words of two bytes, and End Metafile.
  EXPECT_EQ(full.bytes.size(), 4u + 32766u + 2u);
  EXPECT_EQ(toHex(full.bytes.substr(0, 4)), "20 3f 7f fe");

  // Some cases start with ".code 2", an element already complete when the bad line comes, so the
  // check for a created file also covers output that was under way. The listed code 9999999 splits
  // into class 99999 and identifier 99.
  for (const Refusal& r : std::vector<Refusal>{
           {"string of 255",
            {".code 2", ".code 102", std::string(255, 's'), ".code 2"},
            "line 3: string of 255 characters is longer than 254"},
           {"too many words", longList,
            "line 2049: element 201 has more than 16383 parameter words"},
           {"code too high",
            {".code 2", ".code 1600"},
            "line 2: element code 1600 is outside 0 to 1599"},
           {"negative code", {".code -1"}, "line 1: element code -1 is outside 0 to 1599"},
           {"value too large",
            {".code 201", "1 65536"},
            "line 2: value 65536 does not fit a 16-bit word (-32768 to 65535)"},
           {"point too small",
            {".code 401", "-32769 0"},
            "line 2: value -32769 does not fit a 16-bit word (-32768 to 65535)"},
           {"listed code too large",
            {".code 111", "9999999"},
            "line 2: listed element code 9999999 has a class beyond 16 bits"},
       }) {
    mfbuildtest::Built b = buildLines(r.lines);
    EXPECT_EQ(b.exitCode, 2) << r.name;
    EXPECT_EQ(b.err, kt::bin("mfbuild") + ": standard input: " + r.message + "\n") << r.name;
    EXPECT_FALSE(b.created) << r.name;
  }
}

}  // namespace
