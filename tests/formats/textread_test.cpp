/*
 * Checks how lister text is read back, from splitting a stream into lines to turning those lines
 * into directives and numbers. LineReader results are compared with fixed lists or with
 * kt::splitLines. The scanners for the lister's fixed layouts may decline a line, with -1 or
 * false, but on a line they take they must give what the general path gives: scanIntegers or
 * scanValues for numbers, directiveKind and directiveNumber for code lines. Several of them get
 * their line through kt::ReadAhead with different fillers, which shows that bytes behind the line
 * don't affect the result.
 */
#include "formats/textread.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "formats/textwrite.h"
#include "support/linerules.h"
#include "support/readahead.h"

namespace {

using Lines = std::vector<std::pair<std::string, long>>;

// Every line the reader hands out for the text, with its physical line number.
Lines readLines(const std::string& text) {
  // fmemopen takes a writable buffer and reads straight from it, so the text is copied and the
  // copy has to outlive the stream.
  std::string copy = text;
  std::FILE* f = fmemopen(copy.data(), copy.size(), "r");
  // A memory stream of size zero isn't portable, since fmemopen may reject it, so empty text is
  // read from /dev/null, which reports end of file at once.
  if (copy.empty()) f = std::fopen("/dev/null", "r");
  cgm::LineReader reader(f);
  Lines result;
  // The view is copied into a std::string before the next call to next(), so the collected lines
  // don't depend on how long the reader keeps its characters.
  std::string_view line;
  while (reader.next(line)) result.emplace_back(std::string(line), reader.lineNumber());
  // next() returns false both at the end of input and on a read error; failed() tells the two
  // apart, so a stream that broke off early can't pass for a short text.
  EXPECT_FALSE(reader.failed());
  std::fclose(f);
  return result;
}

// A line feed ends a line rather than starting a new one, so text that ends in one yields no extra
// empty line, while a last line without one still counts. Empty text has no lines at all.
TEST(LineReader, EndsLinesAtLfOrCrLf) {
  EXPECT_EQ(readLines("a\r\nb\nc"), (Lines{{"a", 1}, {"b", 2}, {"c", 3}}));
  EXPECT_EQ(readLines("\n\r\n"), (Lines{{"", 1}, {"", 2}}));
  EXPECT_EQ(readLines(""), Lines{});
}

TEST(LineReader, KeepsLoneCrButDropsOneBeforeTheEnd) {
  EXPECT_EQ(readLines("a\rb\r\n"), (Lines{{"a\rb", 1}}));
  EXPECT_EQ(readLines("last\r"), (Lines{{"last", 1}}));
}

// A line end is never counted towards the limit: a CR that follows the 1023rd character, before a
// line feed or the end of the text, must not become a piece of its own. Likewise two full pieces
// followed by CR LF give two entries, with no empty third.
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
  // Even numbers end in LF and odd ones in CR LF. The text comes to 638,890 bytes: 488,890 digits
  // and 150,000 line end characters.
  for (int i = 0; i < count; ++i) text += std::to_string(i) + (i % 2 ? "\r\n" : "\n");
  Lines lines = readLines(text);
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(count));
  // The step is odd, so the samples alternate between the two line ends: 0, 997, 1994 and so on.
  // The size assertion above must hold first, as it keeps these indexes in range.
  for (int i = 0; i < count; i += 997) {
    EXPECT_EQ(lines[i].first, std::to_string(i));
    EXPECT_EQ(lines[i].second, i + 1);
  }
}

TEST(LineReader, SplitsMixedLengthsAsItsRulesSay) {
  // Lengths around the 64-byte blocks whose line feeds are marked at once and
  // around a piece, either line end, stray CRs, over several buffers; the last
  // line with or without its line feed.
  std::mt19937 random(8632);
  // The fixed seed makes mt19937 produce the same sequence on each run, so a failure can be
  // repeated. The generator isn't reset between the two passes below, so each pass splits a
  // different text.
  const std::vector<std::size_t> lengths{0,   1,   14,   15,   16,   17,   62,   63,   64,   65,
                                         127, 128, 1021, 1022, 1023, 1024, 1025, 1088, 2046, 2047};
  for (bool endsInFeed : {true, false}) {
    std::string text;
    while (text.size() < 700 * 1024) {
      std::string line(lengths[random() % lengths.size()], 'a');
      for (char& c : line) c = static_cast<char>('a' + random() % 26);
      // The stray CR can land on the last character, which gives CR CR LF or turns a plain LF into
      // CR LF. Both are wanted, because only the CR directly before the line feed belongs to the
      // line end.
      if (!line.empty() && random() % 8 == 0) line[random() % line.size()] = '\r';
      text += line + (random() % 2 ? "\r\n" : "\n");
    }
    // With a limit of 1023, the last line splits into pieces of 1023 and 2 characters. In the
    // second pass it ends in a lone CR at the end of the text, which has to be dropped from the
    // short piece.
    text += std::string(1025, 'z') + (endsInFeed ? "\r\n" : "\r");
    EXPECT_EQ(readLines(text), kt::splitLines(text, cgm::kMaxLineLength)) << endsInFeed;
  }
}

// The mask has one bit for each byte of the block, with bit i standing for byte i, so a feed in
// the first byte gives 1 and one in the fourth gives 8.
TEST(LineFeeds, MarksEveryLineFeedOfABlock) {
  // Bytes that differ from a line feed in one bit, or that carry into the next byte.
  const std::string others = {'\x0B', '\x0A' | '\x80', '\x08', '\x00', '\xFF', '\x09', ' '};
  std::mt19937 random(1);
  for (int round = 0; round < 2000; ++round) {
    std::string block(cgm::kFeedBlock, 'x');
    uint64_t expected = 0;
    for (std::size_t i = 0; i < block.size(); ++i) {
      bool feed = random() % 4 == 0;
      block[i] = feed ? '\n' : others[random() % others.size()];
      if (feed) expected |= uint64_t{1} << i;
    }
    ASSERT_EQ(cgm::lineFeeds(block.data()), expected) << round;
    // Each word covers eight bits of the block's mask. At offset 8, for instance, its result must
    // equal bits 8 to 15 of the expected mask, shifted down to 0 to 7.
    for (std::size_t at = 0; at < block.size(); at += 8) {
      // The eight-byte form, which machines without SSE2 use.
      ASSERT_EQ(cgm::detail::lineFeedsOfWord(cgm::loadWord(block.data() + at)),
                (expected >> at) & 0xFF)
          << round;
    }
  }
}

TEST(LineReader, ReportsAReadError) {
  // Opening a directory for reading succeeds on Linux, but the first read from it fails. That
  // gives a valid stream with a read error and no data.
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
  // The match is case-sensitive, skips no leading blank and ignores whatever follows the fourth
  // character. So "codes" and "code401" are both Code, although directiveNumber finds no number in
  // ".code401".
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

// Zero is returned for a missing number as well as for a written 0, so a caller can't tell them
// apart from the result. The number must be set off from the word by a blank or tab, its sign must
// touch the digits, and values beyond 32 bits are clamped to the nearest limit.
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

// Scanning stops at the first thing that isn't an integer and keeps what came before, so "12abc 4"
// gives 12 and never reaches 4. A sign may start the next number without a blank, as in "-1-2+3".
// Large values are clamped: 4294967296 becomes 2147483647.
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
    // The slots start at -999 and the vector is cut to the returned count, so a count that is too
    // high shows up as stray -999 values in the comparison.
    std::vector<long> out(8, -999);
    int n = cgm::scanIntegers(c.line, out);
    out.resize(n);
    EXPECT_EQ(out, c.values) << c.line;
  }
  std::vector<long> two(2);
  EXPECT_EQ(cgm::scanIntegers("7 8 9", two), 2);
  EXPECT_EQ(two, (std::vector<long>{7, 8}));
}

// A field is seven characters, right-aligned, with a tab between fields and optionally one after
// the last. A refused line isn't an invalid one: "     12345" is ten characters wide, so
// scanFields gives -1, yet scanValues still reads 12345 from it.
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
    // The values are compared only when the fast path took the line; after -1 its slots carry no
    // meaning.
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

TEST(ScanWordPair, TakesTheListersPointLinesAsTheScannerReadsThem) {
  struct Case {
    std::string_view line;
    bool fast;  // taken, with the words the general scanner's values give
  };
  for (const Case& c : std::vector<Case>{
           {"  24438\t  25575", true},
           {"      0\t     -1", true},
           {" -32768\t  65535", true},
           {"  32768\t  -4096", true},
           {"     -7\t      7\t", true},
           {"      1\t      2\tjunk", true},
           {"      1\t      2\t      3\t", true},
           {"  00012\t -00034", true},
           {"0000012\t      3", false},  // six or seven digits: the general scanner's
           {"      1\t-000001", false},
           {"  65536\t      1", false},  // values no word holds
           {"      1\t -32769", false},
           {"-999999\t9999999", false},
           {"      1\t      2\r", false},
           {"      1\t      2 ", false},
           {"      1\t      2x", false},
           {"      1\t     2", false},
           {"      1\t", false},
           {"      1 \t     2", false},
           {"     1\t\t      2", false},
           {" -    1\t      2", false},
           {"      1\t   - 12", false},
           {"     1-\t      2", false},
           {"      -\t      2", false},
           {"       \t      2", false},
           {"+     1\t      2", false},
           {"     +1\t      2", false},
           {"\v     1\t      2", false},
           {"      1\t\f     2", false},
           {"   1 23\t      2", false},
           {"  12,34\t      2", false},
           {"     --1\t     2", false},
       }) {
    int16_t first = -999, second = -999;
    // A digit is the most telling filler. "      1\t     2" is one character short, and with a 7
    // behind it would look like the valid pair 1 and 27, so it is refused only if the line's own
    // length is respected. The temporary ReadAhead lives until the whole expression ends, which
    // keeps the view valid during the call.
    EXPECT_EQ(cgm::scanWordPair(kt::ReadAhead(c.line, '7').line(), first, second), c.fast)
        << c.line;
    // Whatever follows the line in its read-ahead changes nothing.
    for (char filler : kt::kReadAheadFillers) {
      int16_t a = -999, b = -999;
      EXPECT_EQ(cgm::scanWordPair(kt::ReadAhead(c.line, filler).line(), a, b), c.fast) << c.line;
      EXPECT_TRUE(!c.fast || (a == first && b == second)) << c.line;
    }
    std::vector<long> fields(2), general(2);
    int16_t a = 0, b = 0;
    // Narrow means that neither field has a digit in its first two columns, leaving at most five
    // digits each. "0000012" fails this although 12 would fit a word. The length test comes first
    // because substr throws when its start lies past the end of the line.
    bool narrow = c.line.size() > 9 &&
                  c.line.substr(0, 2).find_first_of("0123456789") == c.line.npos &&
                  c.line.substr(8, 2).find_first_of("0123456789") == c.line.npos;
    // This rebuilds the expected answer from slower parts: two fields that scanFields accepts and
    // toWord can hold. "  65536\t      1" is narrow, but toWord refuses 65536, so the pair must be
    // refused too.
    bool words = cgm::scanFields(c.line, fields) == 2 && cgm::toWord(fields[0], a) &&
                 cgm::toWord(fields[1], b);
    EXPECT_EQ(narrow && words, c.fast) << c.line;
    // The path of machines without SSE2 gives the same on every line of the pair form.
    bool pairForm = c.line.size() >= cgm::kPairWidth && c.line[cgm::kFieldWidth] == '\t' &&
                    (c.line.size() == cgm::kPairWidth || c.line[cgm::kPairWidth] == '\t');
    int16_t wordFirst = -999, wordSecond = -999;
    // wordPairByWords is given only lines whose tabs and leading columns were checked beforehand.
    // On other lines the two words stay at -999, so the comparisons below would also fail for a
    // taken line that lacked the pair form.
    if (pairForm && narrow) {
      kt::ReadAhead ahead(c.line, '7');
      EXPECT_EQ(cgm::detail::wordPairByWords(ahead.line().data(), wordFirst, wordSecond), c.fast)
          << c.line;
    }
    if (c.fast) {
      EXPECT_EQ(wordFirst, first) << c.line;
      EXPECT_EQ(wordSecond, second) << c.line;
      ASSERT_EQ(cgm::scanIntegers(c.line, general), 2) << c.line;
      ASSERT_TRUE(cgm::toWord(general[0], a) && cgm::toWord(general[1], b)) << c.line;
      EXPECT_EQ(first, a) << c.line;
      EXPECT_EQ(second, b) << c.line;
    }
  }
}

// The line is taken whole or not at all: one bad, blank or surplus field makes the result -1, even
// when good fields came before it. This differs from scanFields and scanWordPair, which ignore
// what follows the fields they were asked for. One tab after the last field is allowed, a second
// is not.
TEST(ScanWordFields, TakesTheListersValueLinesAsTheScannerReadsThem) {
  struct Case {
    std::string_view line;
    int fast;  // the count taken, or -1 when the line is left to the general scanner
  };
  for (const Case& c : std::vector<Case>{
           {"      1\t", 1},
           {"      3", 1},
           {" -32768\t  65535\t", 2},
           {"      1\t      0\t      0\t      0\t      0\t     14\t     79\t      0", 8},
           {"     44\t     76\t    100\t    100\t    100\t", 5},
           {"      0\t      0\t   1000\t    800\t", 4},
           {"    100\t    100\t    100", 3},
           {"  00012\t -00034\t", 2},
           {"      1\t      2\t      3\t      4\t      5\t      6\t      7\t      8\t", 8},
           {"      1\t      2\t      3\t      4\t      5\t      6\t      7\t      8\t      9", -1},
           {"0000012\t", -1},  // six or seven digits: the general scanner's
           {"      1\t-000001\t", -1},
           {"  65536\t", -1},  // values no word holds
           {"      1\t -32769", -1},
           {"      1\t\t", -1},
           {"      5       6", -1},  // a tab column holds a tab and nothing else
           {"      5-     16\t", -1},
           {"      5 ", -1},
           {"      5-", -1},
           {"      5\t      6 ", -1},
           {"      1\r", -1},
           {"      1 ", -1},
           {"     1\t", -1},
           {"      1\t     2\t", -1},
           {"      1\t      2x", -1},
           {"       \t", -1},
           {"       ", -1},  // no digit, whatever the read-ahead holds
           {"      -", -1},
           {"      1\t       ", -1},
           {"      -\t", -1},
           {" -    1\t", -1},
           {"     1-\t", -1},
           {"+     1\t", -1},
           {"     +1\t", -1},
           {"\v     1\t", -1},
           {"   1 23\t", -1},
           {"", -1},
       }) {
    // The arrays are left uninitialised, so only the first c.fast entries may be read, and none
    // when the line was refused.
    int16_t fast[cgm::kLineFields], plain[cgm::kLineFields];
    EXPECT_EQ(cgm::scanWordFields(kt::ReadAhead(c.line, '7').line(), fast), c.fast) << c.line;
    // Whatever follows the line in its read-ahead changes nothing.
    for (char filler : kt::kReadAheadFillers) {
      int16_t again[cgm::kLineFields];
      EXPECT_EQ(cgm::scanWordFields(kt::ReadAhead(c.line, filler).line(), again), c.fast) << c.line;
      for (int i = 0; i < c.fast; ++i) EXPECT_EQ(again[i], fast[i]) << c.line;
    }
    // The scanner-based form gets the bare line without any read-ahead, and has to accept and
    // refuse exactly the same lines.
    EXPECT_EQ(cgm::detail::wordFieldsByScanner(c.line, plain), c.fast) << c.line;
    std::vector<long> general(cgm::kLineFields);
    int m = cgm::scanIntegers(c.line, general);
    // A refused line may still hold numbers for the general scanner, as "      5       6" does, so
    // its count is compared only for lines that were taken.
    if (c.fast < 0) continue;
    ASSERT_EQ(m, c.fast) << c.line;
    for (int i = 0; i < c.fast; ++i) {
      int16_t w = 0;
      ASSERT_TRUE(cgm::toWord(general[i], w)) << c.line;
      EXPECT_EQ(fast[i], w) << c.line << " field " << i;
      EXPECT_EQ(plain[i], w) << c.line << " field " << i;
    }
  }
}

// The number sits right-aligned in the three columns after ".code" and one blank. Leading zeros
// are fine and so is a following letter, but a fourth digit sends the line to the general path;
// otherwise 1563 would be read as 156.
TEST(ScanCodeLine, TakesTheListersCodeLinesAsTheDirectivePathReadsThem) {
  struct Case {
    std::string_view line;
    int code;  // -1 when the line is left to the general path
  };
  for (const Case& c : std::vector<Case>{
           {".code   1\t\t\t# Begin Metafile", 1},
           {".code 401\t\t\t# Polyline", 401},
           {".code   0", 0},
           {".code 999x", 999},
           {".code  07", 7},
           {".code 007", 7},
           {".code 1563\t\t\t# Unknown Code", -1},  // four digits: the general path's
           {".code    4", -1},
           {".code 4", -1},
           {".code  -4", -1},
           {".code  +4", -1},
           {".code 0 1", -1},
           {".code  1 ", -1},
           {".code\t  1", -1},
           {".codex  1", -1},
           {".obox", -1},
           {"code   1", -1},
       }) {
    int code = -1;
    for (char filler : kt::kReadAheadFillers) {
      EXPECT_EQ(cgm::scanCodeLine(kt::ReadAhead(c.line, filler).line(), code), c.code >= 0)
          << c.line;
    }
    if (c.code < 0) continue;
    EXPECT_EQ(code, c.code) << c.line;
    // directiveKind expects the text after the dot, so the dot is cut off here, whereas
    // directiveNumber takes the whole line.
    EXPECT_EQ(cgm::directiveKind(c.line.substr(1)), cgm::Directive::Code) << c.line;
    EXPECT_EQ(cgm::directiveNumber(c.line), c.code) << c.line;
  }
  // Every code line the lister writes below 1000.
  for (int code = 0; code < 1000; ++code) {
    std::string line;
    cgm::appendCodeLine(line, code, "");
    // No code is negative, so -1 can't be mistaken for a value that was really read.
    int read = -1;
    ASSERT_TRUE(cgm::scanCodeLine(kt::ReadAhead(line, '7').line(), read)) << line;
    EXPECT_EQ(read, code);
  }
}

// Infinities, NaN and values too large for a float end the scan just as a letter does: 1e39
// exceeds the float maximum of about 3.4e38, so nothing is stored. The comparison is exact, so
// each value must round to the same float as the literal.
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

// Values from -32768 to 65535 fit. Those above 32767 keep their 16 bits and come out less 65536,
// so 65535 becomes -1 and 32768 becomes -32768. For a refused value only the return value is
// checked, not the word.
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
