// The builder's fast paths for the lines the lister writes against its
// general path alone: on every text both build the same metafile and end
// alike, with the same line and message when they refuse.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "formats/textread.h"
#include "mfbuild/builder.h"
#include "support/files.h"
#include "support/run.h"

namespace {

// Builds each text twice inside the test process, with the builder's listerPaths on and off, and
// expects no difference. build turns a string into an input stream and collects the output in
// memory; expectSame calls it both ways and compares everything that Built holds. The texts are
// mflist's listings of samples and short hand-made ones, many with lines that just miss the
// lister's shape. Only agreement is tested here, so a change that alters both paths alike has to
// be caught by tests with fixed bytes.
struct Built {
  std::string metafile;
  mfbuild::Status status;
  long errorLine;
  std::string errorText;
  bool sawCode;
};

// text is taken by value because fmemopen wants a writable buffer and reads straight from it; the
// copy has to live until in is closed.
Built build(std::string text, bool listerPaths) {
  std::FILE* in = fmemopen(text.data(), text.size(), "rb");
  char* bytes = nullptr;
  size_t size = 0;
  std::FILE* out = open_memstream(&bytes, &size);
  cgm::LineReader reader(in);
  mfbuild::Builder builder(out, listerPaths);
  mfbuild::Status status = builder.run(reader);
  // The metafile stays empty at first, because the memory stream's buffer is not ready to be read
  // before out is closed.
  Built b{"", status, builder.errorLine(), builder.errorText(), builder.sawCode()};
  std::fclose(in);
  std::fclose(out);
  // open_memstream brings bytes and size up to date on a flush or close, so this has to stay below
  // fclose(out). The explicit size is needed because a metafile holds zero bytes.
  b.metafile.assign(bytes, size);
  // The buffer outlives its stream and belongs to the caller.
  std::free(bytes);
  return b;
}

// The metafile is compared even when both runs refuse the text, so whatever was put out before the
// bad line must agree too.
void expectSame(const std::string& name, const std::string& text) {
  Built fast = build(text, true);
  Built plain = build(text, false);
  EXPECT_EQ(fast.metafile, plain.metafile) << name;
  EXPECT_EQ(fast.status, plain.status) << name;
  EXPECT_EQ(fast.errorLine, plain.errorLine) << name;
  EXPECT_EQ(fast.errorText, plain.errorText) << name;
  EXPECT_EQ(fast.sawCode, plain.sawCode) << name;
}

// Without an output name mflist writes the listing to standard output, which comes back in out.
std::string listed(const std::string& sample) {
  return kt::run({kt::bin("mflist"), kt::source("samples/" + sample)}).out;
}

// The sample's listing with its picture body repeated `times` times, as the
// clip-art benchmark makes it: far more elements than one output block holds.
std::string repeatedBody(int times) {
  std::string text = listed("harbour.cgm");
  // The blanks matter: ".code   4" with three of them finds element 4 and cannot match ".code 401"
  // or ".code 407".
  std::size_t body = text.find(".code   4");
  // The part to repeat starts on the next line and ends just before the line of element 5, so the
  // copies join at line starts. The listing must hold both lines, or the cuts below make no sense.
  body = text.find('\n', body) + 1;
  std::size_t tail = text.find(".code   5");
  std::string repeated = text.substr(0, body);
  for (int i = 0; i < times; ++i) repeated += text.substr(body, tail - body);
  return repeated + text.substr(tail);
}

// The lister's number lines have fields of seven columns with a tab between them, and the
// hand-made cases depart from that in small ways. " -32769" fills its seven columns but fits no
// word, and ".code 1\t" has the same eight characters as a value line with one field and its tab.
TEST(BuilderPaths, FastAndGeneralPathsBuildAlike) {
  // 2100 lines of eight are 16800 words, above the limit of 16383. Both paths must refuse at the
  // 2048th value line: 2047 * 8 = 16376 words still fit, 16384 do not.
  std::vector<std::string> manyValues(
      2100, "      1\t      2\t      3\t      4\t      5\t      6\t      7\t      8");
  manyValues.insert(manyValues.begin(), ".code 702");
  const struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"the sample", listed("harbour.cgm")},
      {"the applause sample", listed("harbour-applause.cgm")},
      {"the sample with LF line ends",
       [] {
         // Without carriage returns each line is one byte shorter than in the listing as written,
         // and the paths must still agree.
         std::string t = listed("harbour.cgm"), lf;
         for (char c : t) {
           if (c != '\r') lf.push_back(c);
         }
         return lf;
       }()},
      {"a box directive swallows a code line",
       kt::crlf({".code 401", "      1\t      2", ".obox", ".code   2", "      3\t      4",
                 ".code   2"})},
      {"a box directive ends the text", kt::crlf({".code 401", "      1\t      2", ".gbox"})},
      {"no code line at all", kt::crlf({"      1\t      2", ".gbox", "      1\t      2"})},
      {"an unknown directive writes the element again",
       kt::crlf({".code 523", "      1\t", ".what", "      2\t", ".code   2"})},
      {"four-digit and out-of-range codes",
       kt::crlf({".code 1563", "      7\t", ".code 999", "      1\t", ".code 1600", "      2\t"})},
      {"a value no word holds", kt::crlf({".code 523", "      1\t", "  65536\t", ".code   2"})},
      {"a point no word holds", kt::crlf({".code 407", "      1\t      2", "      1\t -32769"})},
      {"too many words", kt::crlf(manyValues)},
      {"transformed points", kt::crlf({".tran", "10 20", ".code 401", "      1\t      2",
                                       "    -10\t    100", ".code   2"})},
      {"strings and directives inside them",
       kt::crlf({".code   1", "TITLE", ".code 102", ".code   3", "P", ".code   2"})},
      {"loose value lines", kt::crlf({".code 201", " 1 2 3", "      4\t  5", ".code   2"})},
      {"lines before the first code line",
       kt::crlf({"      1\t", "      1\t      2", ".code   2"})},
      {"a long line in pieces", kt::crlf({".code 201", std::string(3000, ' ') + "7", ".code   2"})},
      {"the sample's body past the output block", repeatedBody(1500)},
      // Line shapes the loop for the lister's lines judges.
      {"value lines of one to eight fields, with and without the last tab",
       kt::crlf({".code 201", "      1", "      2\t", "      3\t      4", "      5\t      6\t",
                 "      1\t      2\t      3\t      4\t      5",
                 "      1\t      2\t      3\t      4\t"
                 "      5\t      6\t      7\t      8\t",
                 ".code   2"})},
      {"signs, edges and wide fields in value and point lines",
       kt::crlf({".code 201", "     -1\t", " -32768\t  65535", "  65536\t", "0000012\t", " -00001",
                 "     -0\t", ".code 401", " -32768\t  65535", "     -7\t      7\tjunk",
                 "      1\t -32769", "  12345\t -12345", "     1\t      2", ".code   2"})},
      {"code lines as long as value lines",
       kt::crlf({".code 201", "      1\t", ".code 523\t\t\t# Fill Color", "      2\t",
                 ".code 401\t\t\t# Polyline", "      1\t      2", ".code 1\t", ".code   2"})},
      {"loose spacing, tabs and stray characters",
       kt::crlf({".code 201", "\t1\t2", "  3 4 ", "      5\t      6 ", "      7\t\t", "+     8\t",
                 "      9\t      x", ".code 401", "  1  2", "      3\t      4\r", ".code   2"})},
      {"box directives before code lines, strings and the end",
       kt::crlf({".code 401", "      1\t      2", ".gbox", ".code 102", ".obox", "TITLE", "T2",
                 ".code 401", ".oboxes", "      5\t      6", ".obo", ".code   2"})},
      {"data lines after End Metafile",
       kt::crlf({".code 201", "      1\t", ".code   2", "      2\t", ".code 201", "      3\t"})},
      {"an unknown directive between value lines",
       kt::crlf({".code 201", "      1\t", ".what", ".what", "      2\t", ".code   2"})},
  };
  for (const auto& c : cases) expectSame(c.name, c.text);
}

}  // namespace
