#include "formats/textread.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {

using Lines = std::vector<std::pair<std::string, long>>;

// Every line the reader hands out for the text, with its physical line number.
Lines readLines(const std::string& text) {
  std::string copy = text;
  std::FILE* f = fmemopen(copy.data(), copy.size(), "r");
  if (copy.empty()) f = std::fopen("/dev/null", "r");
  cgm::LineReader reader(f);
  Lines result;
  std::string_view line;
  while (reader.next(line)) result.emplace_back(std::string(line), reader.lineNumber());
  EXPECT_FALSE(reader.failed());
  std::fclose(f);
  return result;
}

TEST(LineReader, EndsLinesAtLfOrCrLf) {
  EXPECT_EQ(readLines("a\r\nb\nc"), (Lines{{"a", 1}, {"b", 2}, {"c", 3}}));
  EXPECT_EQ(readLines("\n\r\n"), (Lines{{"", 1}, {"", 2}}));
  EXPECT_EQ(readLines(""), Lines{});
}

TEST(LineReader, KeepsLoneCrButDropsOneBeforeTheEnd) {
  EXPECT_EQ(readLines("a\rb\r\n"), (Lines{{"a\rb", 1}}));
  EXPECT_EQ(readLines("last\r"), (Lines{{"last", 1}}));
}

TEST(LineReader, HandsOutLongLinesInPieces) {
  std::string exact(cgm::kMaxLineLength, 'x');
  // A line of exactly 1023 characters is one line, whatever its line end.
  EXPECT_EQ(readLines(exact + "\r\nz\n"), (Lines{{exact, 1}, {"z", 2}}));
  EXPECT_EQ(readLines(exact + "\n"), (Lines{{exact, 1}}));
  EXPECT_EQ(readLines(exact + "\r"), (Lines{{exact, 1}}));
  EXPECT_EQ(readLines(exact), (Lines{{exact, 1}}));
  // One more character is a further line, numbered as the same physical line.
  EXPECT_EQ(readLines(exact + "ab\r\nz"), (Lines{{exact, 1}, {"ab", 1}, {"z", 2}}));
  std::string piece(cgm::kMaxLineLength, 'y');
  EXPECT_EQ(readLines(piece + piece + "\r\n"), (Lines{{piece, 1}, {piece, 1}}));
}

TEST(LineReader, ReadsLinesAcrossItsBufferBoundary) {
  // Well over one buffer of short lines: every line comes back whole and in order.
  std::string text;
  const int count = 100000;
  for (int i = 0; i < count; ++i) text += std::to_string(i) + (i % 2 ? "\r\n" : "\n");
  Lines lines = readLines(text);
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(count));
  for (int i = 0; i < count; i += 997) {
    EXPECT_EQ(lines[i].first, std::to_string(i));
    EXPECT_EQ(lines[i].second, i + 1);
  }
}

TEST(LineReader, ReportsAReadError) {
  std::FILE* f = std::fopen("/", "r");
  ASSERT_NE(f, nullptr);
  cgm::LineReader reader(f);
  std::string_view line;
  EXPECT_FALSE(reader.next(line));
  EXPECT_TRUE(reader.failed());
  std::fclose(f);
}

TEST(DirectiveKind, ComparesTheFirstFourCharacters) {
  struct Case {
    std::string_view text;
    cgm::Directive kind;
  };
  for (const Case& c : std::vector<Case>{
           {"code   1", cgm::Directive::Code},
           {"codes", cgm::Directive::Code},
           {"code401", cgm::Directive::Code},
           {"obox", cgm::Directive::Obox},
           {"gbox", cgm::Directive::Gbox},
           {"tran", cgm::Directive::Tran},
           {"scale", cgm::Directive::Scal},
           {"rotate", cgm::Directive::Rota},
           {"CODE", cgm::Directive::Unknown},
           {"cod", cgm::Directive::Unknown},
           {"", cgm::Directive::Unknown},
           {" code", cgm::Directive::Unknown},
           {"comment", cgm::Directive::Unknown},
       }) {
    EXPECT_EQ(cgm::directiveKind(c.text), c.kind) << c.text;
  }
}

TEST(DirectiveNumber, ReadsTheIntegerAfterTheWord) {
  struct Case {
    std::string_view line;
    long number;
  };
  for (const Case& c : std::vector<Case>{
           {".code   1\t\t\t# Begin Metafile", 1},
           {".code 401", 401},
           {".code 401xyz", 401},
           {".code\t 401 # Polyline", 401},
           {".code", 0},
           {".code ", 0},
           {".code401", 0},
           {".code -5", -5},
           {".code +7", 7},
           {".code - 7", 0},
           {".code # 401", 0},
           {".code 99999999999", 2147483647},
           {".code -99999999999", -2147483648},
       }) {
    EXPECT_EQ(cgm::directiveNumber(c.line), c.number) << c.line;
  }
}

TEST(ScanIntegers, ReadsUpToTheRequestedCount) {
  struct Case {
    std::string_view line;
    std::vector<long> values;
  };
  for (const Case& c : std::vector<Case>{
           {"1 2 3 4 5 6 7 8 9 10", {1, 2, 3, 4, 5, 6, 7, 8}},
           {"      1\t      2\t", {1, 2}},
           {"5,6", {5}},
           {"# 1 2", {}},
           {"", {}},
           {"   ", {}},
           {"-1-2+3", {-1, -2, 3}},
           {"12abc 4", {12}},
           {"- 4", {}},
           {"-32768 65535 4294967296", {-32768, 65535, 2147483647}},
       }) {
    std::vector<long> out(8, -999);
    int n = cgm::scanIntegers(c.line, out);
    out.resize(n);
    EXPECT_EQ(out, c.values) << c.line;
  }
  std::vector<long> two(2);
  EXPECT_EQ(cgm::scanIntegers("7 8 9", two), 2);
  EXPECT_EQ(two, (std::vector<long>{7, 8}));
}

TEST(ScanFields, TakesTheListersFieldsAndLeavesTheRestToTheScanner) {
  struct Case {
    std::string_view line;
    int fast;  // what the fast path gives: a count, or -1 when it leaves the line
    std::vector<long> values;
  };
  for (const Case& c : std::vector<Case>{
           {"      1\t      2", 2, {1, 2}},
           {"  -1234\t  32767\t      0\t -32768\t  65535\t      7\t      8\t      9\t",
            8,
            {-1234, 32767, 0, -32768, 65535, 7, 8, 9}},
           {"      0", 1, {0}},
           {"-999999\t9999999\t", 2, {-999999, 9999999}},
           {"     12\t", 1, {12}},
           {" -    1\t      2", -1, {}},
           {"+     1\t      2", -1, {}},
           {"     +1\t      2", -1, {1, 2}},
           {"     12345", -1, {12345}},
           {"      5,      6", -1, {5}},
           {"      1\t      2\r", -1, {1, 2}},
           {"\v     1\t\f     2", -1, {1, 2}},
           {"     1\t", -1, {1}},
           {"      1\t\t      2", -1, {1, 2}},
           {"      1 ", -1, {1}},
           {"       ", -1, {}},
           {"     --1", -1, {}},
       }) {
    std::vector<long> fast(8, -999), general(8, -999);
    int n = cgm::scanFields(c.line, fast);
    EXPECT_EQ(n, c.fast) << c.line;
    int m = cgm::scanValues(c.line, general);
    general.resize(m);
    EXPECT_EQ(general, c.values) << c.line;
    if (n >= 0) {
      fast.resize(n);
      EXPECT_EQ(fast, general) << c.line;
    }
  }
  // Fewer slots than fields: the rest of the line is ignored, as the scanner ignores it.
  std::vector<long> two(2);
  EXPECT_EQ(cgm::scanFields("      7\t      8\tjunk", two), 2);
  EXPECT_EQ(two, (std::vector<long>{7, 8}));
}

TEST(ScanReals, ReadsDecimalRealsAndStopsAtAnythingElse) {
  struct Case {
    std::string_view line;
    std::vector<float> values;
  };
  for (const Case& c : std::vector<Case>{
           {"10.5 -10.5", {10.5f, -10.5f}},
           {"  +2\t1e1 junk", {2.0f, 10.0f}},
           {".5 5.", {0.5f, 5.0f}},
           {"0.0174532", {0.0174532f}},
           {"2,3", {2.0f}},
           {"", {}},
           {"x 1", {}},
           {"+-1", {}},
           {"inf 1", {}},
           {"nan", {}},
           {"1e39", {}},
       }) {
    std::vector<float> out(2, -999.0f);
    int n = cgm::scanReals(c.line, out);
    out.resize(n);
    EXPECT_EQ(out, c.values) << c.line;
  }
}

TEST(ToWord, TakesSignedAndUnsignedSpellingsOfOneWord) {
  struct Case {
    long value;
    bool fits;
    int16_t word;
  };
  for (const Case& c : std::vector<Case>{
           {0, true, 0},
           {32767, true, 32767},
           {-32768, true, -32768},
           {32768, true, -32768},
           {65535, true, -1},
           {65536, false, 0},
           {-32769, false, 0},
       }) {
    int16_t word = 0;
    EXPECT_EQ(cgm::toWord(c.value, word), c.fits) << c.value;
    if (c.fits) {
      EXPECT_EQ(word, c.word) << c.value;
    }
  }
}

}  // namespace
