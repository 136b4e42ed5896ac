/*
 * Pins the exact characters the cgm text writers append, padding, tabs and line ends included. The
 * value table is held to the same output as the plain writer, so the two cannot drift apart.
 */
#include "formats/textwrite.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

TEST(AppendInt, AsPrintfWouldFormat) {
  const struct {
    long v;
    int width;
    const char* text;
  } cases[] = {
      {0, 7, "      0"},         {-11, 7, "    -11"}, {32767, 7, "  32767"},
      {-32768, 7, " -32768"},    {1, 3, "  1"},       {1563, 3, "1563"},
      {12345678, 7, "12345678"}, {-5, 0, "-5"},       {LONG_MIN, 0, "-9223372036854775808"}};
  for (const auto& c : cases) {
    std::string s;
    cgm::appendInt(s, c.v, c.width);
    EXPECT_EQ(s, c.text);
  }
}

TEST(AppendCodeLine, SpacingAndName) {
  std::string s;
  cgm::appendCodeLine(s, 1, "\r\n");
  cgm::appendCodeLine(s, 401, "\n");
  EXPECT_EQ(s, ".code   1\t\t\t# Begin Metafile\r\n.code 401\t\t\t# Polyline\n");
}

TEST(ValueFields, EveryWordAsAppendValueWritesItAndATab) {
  const cgm::ValueFields& fields = cgm::valueFields();
  for (unsigned u = 0; u < 65536; ++u) {
    std::string s;
    cgm::appendValue(s, static_cast<int16_t>(u));
    s.push_back('\t');
    // An entry is eight bytes with no terminator, seven for the number and one for the tab. The
    // index is the value's 16-bit pattern, so entry 65535 holds -1.
    char text[8];
    std::memcpy(text, &fields[u], sizeof text);
    ASSERT_EQ(std::string(text, sizeof text), s) << u;
  }
}

TEST(Box, StartValuesAndFolding) {
  cgm::Box global, empty, one;
  one.add(3, 4);
  EXPECT_EQ(std::make_tuple(one.minX, one.minY, one.maxX, one.maxY), std::make_tuple(3, 4, 3, 4));
  // An empty box has its minima above its maxima, so folding it in must change nothing.
  global.fold(empty);
  std::string s;
  cgm::appendBoxLine(s, global, "\n");
  EXPECT_EQ(s, "  32767\t  32767\t -32767\t -32767\n");
}

}  // namespace
