// Code page 437 characters as UTF-8.
#include "platform/textscreen/cp437.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A character code and the exact UTF-8 bytes expected for it.
struct Glyph {
  int code;
  std::string utf8;
};

// GoogleTest finds this by argument type and names a failing case by its code number.
void PrintTo(const Glyph& g, std::ostream* os) { *os << g.code; }

class Cp437 : public testing::TestWithParam<Glyph> {};

TEST_P(Cp437, ShowsAsItsUnicodeCharacter) {
  std::string out;
  // The function appends, so starting from an empty string makes the comparison cover all it
  // wrote.
  ts::appendUtf8(out, static_cast<uint8_t>(GetParam().code));
  EXPECT_EQ(out, GetParam().utf8);
}

// Besides frame pieces, the cases take in the edges: 0 comes out as a space, 1 and 127 as visible
// signs, and 255 as a no-break space.
INSTANTIATE_TEST_SUITE_P(Frames, Cp437,
                         testing::Values(Glyph{201, "╔"}, Glyph{205, "═"}, Glyph{187, "╗"},
                                         Glyph{186, "║"}, Glyph{200, "╚"}, Glyph{188, "╝"},
                                         Glyph{219, "█"}, Glyph{196, "─"}, Glyph{218, "┌"},
                                         Glyph{191, "┐"}, Glyph{179, "│"}, Glyph{192, "└"},
                                         Glyph{217, "┘"}, Glyph{'A', "A"}, Glyph{0, " "},
                                         Glyph{1, "☺"}, Glyph{127, "⌂"}, Glyph{128, "Ç"},
                                         Glyph{176, "░"}, Glyph{224, "α"}, Glyph{254, "■"},
                                         Glyph{255, "\u00A0"}));

}  // namespace
