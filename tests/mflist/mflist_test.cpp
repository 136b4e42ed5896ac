// The real mflist on metafiles built byte by byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/files.h"
#include "support/metafile.h"
#include "support/run.h"

namespace {

using kt::header;
using kt::str;
using kt::word;
using kt::words;

// kBegin lists as two lines, its directive and SAMPLE. kEnd lists as one, and the two .gbox lines
// follow it. The slices and line counts in the tests below rest on these numbers.
const std::string kBegin = str(1, "SAMPLE");
const std::string kEnd = header(2, 0);

struct Listed {
  int exitCode;
  std::vector<std::string> lines;
  // Keeps the CRLF line ends that lines has lost, for the test that compares the file byte for
  // byte.
  std::string raw;
};

// Runs mflist with a named output in a fresh folder and reads that file back. Standard output and
// standard error must both stay empty, so a metafile that draws a warning or a stop does not
// belong here. The exit code is left to the caller.
Listed list(const std::string& metafile) {
  kt::TempDir dir;
  kt::writeFile(dir / "in.cgm", metafile);
  auto r = kt::run({kt::bin("mflist"), dir / "in.cgm", dir / "out.txt"});
  std::string text = kt::readFile(dir / "out.txt");
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "");
  return {r.exitCode, kt::lines(text), text};
}

// The box before any point: both minima stand at 32767 and both maxima at -32767. It is inside
// out, so it cannot be taken for the box of real points, whose minima never exceed their maxima.
const std::vector<std::string> kGlobalEmpty = {".gbox", "  32767\t  32767\t -32767\t -32767"};

// Compares the whole file, tabs and line ends included. The integer of element 101 has a tab after
// it, while a point has a tab only between its two values. Points (0,0) and (100,50) give .obox 0
// 0 100 50, minima before maxima, and as the only points they give .gbox the same four values.
TEST(Mflist, ListsTheExampleExactly) {
  std::string m = kBegin + words(101, {1}) + str(3, "P1") + header(4, 0) +
                  words(401, {0, 0, 100, 50}) + header(5, 0) + kEnd;
  Listed l = list(m);
  EXPECT_EQ(l.exitCode, 0);
  EXPECT_EQ(
      l.raw,
      kt::crlf({".code   1\t\t\t# Begin Metafile", "SAMPLE", ".code 101\t\t\t# Metafile Version",
                "      1\t", ".code   3\t\t\t# Begin Picture", "P1",
                ".code   4\t\t\t# Begin Picture Body", ".code 401\t\t\t# Polyline",
                "      0\t      0", "    100\t     50", ".obox",
                "      0\t      0\t    100\t     50", ".code   5\t\t\t# End Picture",
                ".code   2\t\t\t# End Metafile", ".gbox", "      0\t      0\t    100\t     50"}));
}

struct Case {
  const char* name;
  std::string body;                 // elements between Begin Metafile and End Metafile
  std::vector<std::string> expect;  // lines after Begin Metafile's two lines, up to .gbox
};

// Each case puts its elements between kBegin and kEnd, so one table row fixes the listing of one
// form. Rows with a second element check that the reader is still in step after a parameter it did
// not list.
TEST(Mflist, ElementForms) {
  // Integers go eight to a line, so 17 words make lines of 8, 8 and 1. A tab follows each value
  // except the eighth, which the line end follows.
  std::vector<int> seventeen;
  for (int i = 1; i <= 17; ++i) seventeen.push_back(i);
  // In the elements list the first word, 5, is a count that does not match the two pairs after it;
  // the pairs are listed regardless, and pair 4, 1 becomes code 4 * 100 + 1 = 401. The pad byte
  // case has length 3, so a fourth byte, X, fills the word and is listed after AB although the
  // string count is 2. Lengths 127 and 128 lie on either side of the signed byte limit, and 254 is
  // the longest count before 255, which marks the long form.
  const Case cases[] = {
      {"unknown code as integers",
       words(1563, {7}),
       {".code 1563\t\t\t# Unknown Code", "      7\t"}},
      {"seventeen words on three lines",
       words(702, seventeen),
       {".code 702\t\t\t# Application Data",
        "      1\t      2\t      3\t      4\t      5\t      6\t      7\t      8",
        "      9\t     10\t     11\t     12\t     13\t     14\t     15\t     16", "     17\t"}},
      {"no parameters", header(4, 0), {".code   4\t\t\t# Begin Picture Body"}},
      {"negative words",
       words(206, {-32768, -1}),
       {".code 206\t\t\t# VDC Extent", " -32768\t     -1\t"}},
      {"elements list count disagrees",
       words(111, {5, 0, 1, 4, 1}),
       {".code 111\t\t\t# Metafile Elements List", "      1\t# Begin Metafile",
        "    401\t# Polyline"}},
      {"interior style one value", words(522, {3}), {".code 522\t\t\t# Interior Style", "      3"}},
      {"interior style longer keeps step",
       words(522, {3, 9}) + words(504, {2}),
       {".code 522\t\t\t# Interior Style", "      3", ".code 504\t\t\t# Line Color", "      2\t"}},
      {"interior style without a value", header(522, 0), {".code 522\t\t\t# Interior Style"}},
      {"point list with a spare word keeps step",
       words(407, {3, 4, 9}) + header(5, 0),
       {".code 407\t\t\t# Polygon", "      3\t      4", ".obox",
        "      3\t      4\t      3\t      4", ".code   5\t\t\t# End Picture"}},
      {"long form below 31",
       header(101, 2, true) + word(1),
       {".code 101\t\t\t# Metafile Version", "      1\t"}},
      {"non-zero pad byte is a character",
       header(3, 3) + "\x02"
                      "ABX",
       {".code   3\t\t\t# Begin Picture", "ABX"}},
      {"zero inside a string ends it",
       header(3, 5) +
           std::string("\x04"
                       "AB\0D",
                       5) +
           '\0',
       {".code   3\t\t\t# Begin Picture", "AB"}},
      {"string of 127 characters",
       str(102, std::string(127, 'x')),
       {".code 102\t\t\t# Metafile Description", std::string(127, 'x')}},
      {"string of 128 characters",
       str(102, std::string(128, 'x')),
       {".code 102\t\t\t# Metafile Description", std::string(128, 'x')}},
      {"string of 254 characters",
       str(3, std::string(254, 'z')),
       {".code   3\t\t\t# Begin Picture", std::string(254, 'z')}},
  };
  for (const auto& c : cases) {
    Listed l = list(kBegin + c.body + kEnd);
    EXPECT_EQ(l.exitCode, 0) << c.name;
    // Drops the two lines of kBegin and the three made by kEnd and the global box. For the case
    // without parameters the listing has six lines, and the one left is its .code line. An .obox
    // belongs to its element and so stays in the comparison.
    std::vector<std::string> middle(l.lines.begin() + 2, l.lines.end() - 3);
    EXPECT_EQ(middle, c.expect) << c.name;
  }
}

// Element 411 carries four values, yet the global box keeps its start values, so its points do not
// count towards it.
TEST(Mflist, Boxes) {
  Listed none = list(kBegin + words(411, {0, 0, 9, 9}) + kEnd);
  EXPECT_EQ(std::vector<std::string>(none.lines.end() - 2, none.lines.end()), kGlobalEmpty);

  Listed two = list(kBegin + words(401, {-5, 10, 20, -7}) + words(407, {}) + kEnd);
  // Points (-5,10) and (20,-7) give minima -5, -7 and maxima 20, 10: each axis is taken on its
  // own, and no single point holds both minima. The empty polygon after them leaves this box
  // alone.
  EXPECT_EQ(two.lines.back(), "     -5\t     -7\t     20\t     10");
  // The empty polygon lists the start values as its object box.
  EXPECT_EQ(two.lines[two.lines.size() - 4], "  32767\t  32767\t -32767\t -32767");
}

// A stop lists on standard output what was read, says why in one line and
// leaves a named output as it was.
TEST(Mflist, Stops) {
  // Exit code 255 stands for input that is refused and 2 for input that ends too early. A
  // partitioned element is refused before its .code line, a long-form string after it. In the
  // length word 0x8004 the top bit is the partition flag and 4 the length. The cut point list
  // announces 8 bytes but holds 6, so only the whole point (1,2) is listed and boxed; the lone 3
  // is dropped.
  const struct {
    const char* name;
    std::string metafile;
    int exitCode;
    std::vector<std::string> lines;  // the whole text written to standard output
    std::string why;
  } cases[] = {
      {"first element not Begin Metafile",
       words(101, {1}) + kBegin + kEnd,
       255,
       {},
       "not a binary metafile (first element is not Begin Metafile)"},
      {"empty file", "", 255, {}, "not a binary metafile (the file is empty)"},
      {"a text form",
       kt::crlf({".code   1\t\t\t# Begin Metafile", "SAMPLE"}),
       255,
       {},
       "not a binary metafile (a text form: mfbuild builds a metafile from it)"},
      {"partitioned element",
       kBegin + header(102, 0x8004, true) + "ABCD" + kEnd,
       255,
       {".code   1\t\t\t# Begin Metafile", "SAMPLE"},
       "element 102 (Metafile Description) is partitioned (the partition flag of its length is "
       "set)"},
      {"string count of 255, the long form",
       kBegin + str(102, std::string(255, 'y')) + kEnd,
       255,
       {".code   1\t\t\t# Begin Metafile", "SAMPLE", ".code 102\t\t\t# Metafile Description"},
       "element 102 (Metafile Description) holds a long-form string (count byte 255), which is "
       "not read"},
      {"no End Metafile",
       kBegin + words(101, {1}),
       2,
       {".code   1\t\t\t# Begin Metafile", "SAMPLE", ".code 101\t\t\t# Metafile Version",
        "      1\t"},
       "the input ends before End Metafile"},
      {"cut inside a point list",
       kBegin + header(401, 8) + word(1) + word(2) + word(3),
       2,
       {".code   1\t\t\t# Begin Metafile", "SAMPLE", ".code 401\t\t\t# Polyline",
        "      1\t      2", ".obox", "      1\t      2\t      1\t      2"},
       "the input ends inside element 401 (Polyline), before End Metafile"},
      {"cut inside a header",
       kBegin + "\x40",
       2,
       {".code   1\t\t\t# Begin Metafile", "SAMPLE"},
       "the input ends before End Metafile"},
  };
  kt::TempDir dir;
  const std::string in = dir / "in.cgm", out = dir / "out.txt";
  for (const auto& c : cases) {
    kt::writeFile(in, c.metafile);
    // Put back for each case, so that a named output which was emptied or partly written shows up
    // below.
    kt::writeFile(out, "an earlier listing");
    // Each case runs twice. Without an output name the partial listing reaches standard output;
    // with one it must appear nowhere, and only the exit code and the message stay the same.
    auto toStdout = kt::run({kt::bin("mflist"), in});
    EXPECT_EQ(toStdout.exitCode, c.exitCode) << c.name;
    EXPECT_EQ(kt::lines(toStdout.out), c.lines) << c.name;
    EXPECT_EQ(toStdout.err, "mflist: " + in + ": " + c.why + "\n") << c.name;
    auto named = kt::run({kt::bin("mflist"), in, out});
    EXPECT_EQ(named.exitCode, c.exitCode) << c.name;
    EXPECT_EQ(named.out, "") << c.name;
    EXPECT_EQ(named.err, toStdout.err) << c.name;
    EXPECT_EQ(kt::readFile(out), "an earlier listing") << c.name;
  }
}

// Only a full stop in first place matters: P.1 draws no warning, so exactly one line is expected.
// The warning changes neither the exit code nor the listed string.
TEST(Mflist, WarnsOfAStringThatBeginsWithAFullStop) {
  kt::TempDir dir;
  kt::writeFile(dir / "in.cgm", str(1, "./plot.cgm") + str(3, "P.1") + kEnd);
  auto r = kt::run({kt::bin("mflist"), dir / "in.cgm", dir / "out.txt"});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err,
            "mflist: warning: the string of element 1 (Begin Metafile) begins with \".\" and is "
            "read back as a directive: \"./plot.cgm\"\n");
  EXPECT_EQ(kt::lines(kt::readFile(dir / "out.txt"))[1], "./plot.cgm");
}

TEST(Mflist, TheWarningQuotesTheStringEscapedOnOneLine) {
  struct Quoting {
    std::string string, shown;
  };
  // Carriage return, line feed, tab, quote and backslash get short escapes; other bytes below 0x20
  // and those from 0x7F up get two upper-case hex digits. Space and ~, the ends of the printable
  // range, stay plain. The last string is split in two because the compiler would otherwise read
  // the 1 as part of the hex escape.
  const std::vector<Quoting> cases = {
      {".a\r\nb", R"(".a\r\nb")"},
      {".\tx\"y\"\\z", R"(".\tx\"y\"\\z")"},
      {".\x01\x1F\x7F\x80\xE9\xFF~ ", R"(".\x01\x1F\x7F\x80\xE9\xFF~ ")"},
      {".\x0B"
       "1",
       R"(".\x0B1")"},
  };
  for (const auto& c : cases) {
    kt::TempDir dir;
    kt::writeFile(dir / "in.cgm", str(1, c.string) + kEnd);
    auto r = kt::run({kt::bin("mflist"), dir / "in.cgm", dir / "out.txt"});
    EXPECT_EQ(r.exitCode, 0) << c.shown;
    EXPECT_EQ(r.err,
              "mflist: warning: the string of element 1 (Begin Metafile) begins with \".\" and is "
              "read back as a directive: " +
                  c.shown + "\n");
    // The listed string line itself stays as it is.
    EXPECT_NE(kt::readFile(dir / "out.txt").find(c.string), std::string::npos) << c.shown;
  }
}

TEST(Mflist, NothingAfterEndMetafileIsRead) {
  Listed l = list(kBegin + kEnd + "\xFF\xFF garbage");
  EXPECT_EQ(l.exitCode, 0);
  // Two lines for Begin Metafile, one for End Metafile and two for .gbox; bytes read past the end
  // would add lines or change the exit code.
  EXPECT_EQ(l.lines.size(), 5u);
}

// Wrong usage exits with 255, while a file that cannot be opened or written exits with 1 and the
// system's own reason. Only the output side adds "cannot write" to its message.
TEST(Mflist, CommandLine) {
  kt::TempDir dir;
  kt::writeFile(dir / "in.cgm", kBegin + kEnd);
  auto none = kt::run({kt::bin("mflist")});
  EXPECT_EQ(none.exitCode, 255);
  EXPECT_EQ(none.out, "");
  EXPECT_EQ(none.err, "usage: mflist IN.cgm [OUT.txt]\n");
  auto missing = kt::run({kt::bin("mflist"), dir / "missing.cgm"});
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_EQ(missing.err, "mflist: " + dir / "missing.cgm: No such file or directory\n");
  auto noFolder = kt::run({kt::bin("mflist"), dir / "in.cgm", dir / "no/such/dir.txt"});
  EXPECT_EQ(noFolder.exitCode, 1);
  EXPECT_EQ(noFolder.err,
            "mflist: " + dir / "no/such/dir.txt: cannot write: No such file or directory\n");

  auto toStdout = kt::run({kt::bin("mflist"), dir / "in.cgm"});
  EXPECT_EQ(toStdout.exitCode, 0);
  // The first directive takes 28 characters and its CRLF two more, so 32 reaches just into SAMPLE.
  // It shows that standard output gets the same CRLF line ends as a file.
  EXPECT_EQ(toStdout.out.substr(0, 32), ".code   1\t\t\t# Begin Metafile\r\nSA");

  // A write that fails is never a success; the input stays as it was.
  auto full = kt::run({kt::bin("mflist"), dir / "in.cgm", "/dev/full"});
  EXPECT_EQ(full.exitCode, 1);
  EXPECT_EQ(full.err, "mflist: /dev/full: cannot write: No space left on device\n");
  EXPECT_EQ(kt::readFile(dir / "in.cgm"), kBegin + kEnd);
}

TEST(Mflist, AnswersHelpAndVersion) {
  auto help = kt::run({kt::bin("mflist"), "--help"});
  EXPECT_EQ(help.exitCode, 0);
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(help.out.rfind("usage: mflist IN.cgm [OUT.txt]\n", 0), 0u) << help.out;
  EXPECT_NE(help.out.find("255"), std::string::npos);
  EXPECT_EQ(help.err, "");
  auto version = kt::run({kt::bin("mflist"), "--version"});
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.out, "mflist (Kelvane) 1.0\n");
  EXPECT_EQ(version.err, "");
  // Only as the one argument: otherwise it names a file as any other word.
  kt::TempDir dir;
  auto named = kt::run({kt::bin("mflist"), "--help", dir / "out.txt"});
  EXPECT_EQ(named.exitCode, 1);
  EXPECT_EQ(named.err, "mflist: --help: No such file or directory\n");
  // The input fails to open first, and by then no output may have been created.
  EXPECT_FALSE(kt::exists(dir / "out.txt"));
}

// Checks only that both samples list to the end and that one known string comes through, not the
// whole text.
TEST(Mflist, ListsTheSamples) {
  for (const char* sample : {"samples/harbour.cgm", "samples/harbour-applause.cgm"}) {
    auto r = kt::run({kt::bin("mflist"), kt::source(sample)});
    EXPECT_EQ(r.exitCode, 0) << sample;
    EXPECT_NE(r.out.find("Clipharbor Metafile No. 3"), std::string::npos) << sample;
  }
}

}  // namespace
