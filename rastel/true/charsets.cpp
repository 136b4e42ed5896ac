/*
 * Turns text bytes into Unicode characters and those into UTF-8. decodeText picks one of two
 * codings for a byte from its high bit and the shift state, and characterOf looks the byte up in
 * that coding. codingOf yields Greek, Symbol or Latin-1 from a designation; the dingbats coding
 * has to be chosen by the caller. The functions share constant tables only, so calls do not affect
 * each other.
 */
#include "rastel/true/charsets.h"

#include <cctype>

namespace rastel::truecolour {

namespace {

constexpr char32_t kNone = 0xFFFD;

/// The Adobe Symbol encoding from 0x20 to 0xFF (0 where it has no character).
constexpr char16_t kSymbol[224] = {
    // 0x20
    0x0020,
    0x0021,
    0x2200,
    0x0023,
    0x2203,
    0x0025,
    0x0026,
    0x220B,
    0x0028,
    0x0029,
    0x2217,
    0x002B,
    0x002C,
    0x2212,
    0x002E,
    0x002F,
    // 0x30
    0x0030,
    0x0031,
    0x0032,
    0x0033,
    0x0034,
    0x0035,
    0x0036,
    0x0037,
    0x0038,
    0x0039,
    0x003A,
    0x003B,
    0x003C,
    0x003D,
    0x003E,
    0x003F,
    // 0x40
    0x2245,
    0x0391,
    0x0392,
    0x03A7,
    0x0394,
    0x0395,
    0x03A6,
    0x0393,
    0x0397,
    0x0399,
    0x03D1,
    0x039A,
    0x039B,
    0x039C,
    0x039D,
    0x039F,
    // 0x50
    0x03A0,
    0x0398,
    0x03A1,
    0x03A3,
    0x03A4,
    0x03A5,
    0x03C2,
    0x03A9,
    0x039E,
    0x03A8,
    0x0396,
    0x005B,
    0x2234,
    0x005D,
    0x22A5,
    0x005F,
    // 0x60
    0xF8E5,
    0x03B1,
    0x03B2,
    0x03C7,
    0x03B4,
    0x03B5,
    0x03C6,
    0x03B3,
    0x03B7,
    0x03B9,
    0x03D5,
    0x03BA,
    0x03BB,
    0x03BC,
    0x03BD,
    0x03BF,
    // 0x70
    0x03C0,
    0x03B8,
    0x03C1,
    0x03C3,
    0x03C4,
    0x03C5,
    0x03D6,
    0x03C9,
    0x03BE,
    0x03C8,
    0x03B6,
    0x007B,
    0x007C,
    0x007D,
    0x223C,
    0,
    // 0x80, 0x90
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    0,
    // 0xA0
    0x20AC,
    0x03D2,
    0x2032,
    0x2264,
    0x2044,
    0x221E,
    0x0192,
    0x2663,
    0x2666,
    0x2665,
    0x2660,
    0x2194,
    0x2190,
    0x2191,
    0x2192,
    0x2193,
    // 0xB0
    0x00B0,
    0x00B1,
    0x2033,
    0x2265,
    0x00D7,
    0x221D,
    0x2202,
    0x2022,
    0x00F7,
    0x2260,
    0x2261,
    0x2248,
    0x2026,
    0xF8E6,
    0xF8E7,
    0x21B5,
    // 0xC0
    0x2135,
    0x2111,
    0x211C,
    0x2118,
    0x2297,
    0x2295,
    0x2205,
    0x2229,
    0x222A,
    0x2283,
    0x2287,
    0x2284,
    0x2282,
    0x2286,
    0x2208,
    0x2209,
    // 0xD0
    0x2220,
    0x2207,
    0xF6DA,
    0xF6D9,
    0xF6DB,
    0x220F,
    0x221A,
    0x22C5,
    0x00AC,
    0x2227,
    0x2228,
    0x21D4,
    0x21D0,
    0x21D1,
    0x21D2,
    0x21D3,
    // 0xE0
    0x25CA,
    0x2329,
    0xF8E8,
    0xF8E9,
    0xF8EA,
    0x2211,
    0xF8EB,
    0xF8EC,
    0xF8ED,
    0xF8EE,
    0xF8EF,
    0xF8F0,
    0xF8F1,
    0xF8F2,
    0xF8F3,
    0xF8F4,
    // 0xF0
    0,
    0x232A,
    0x222B,
    0x2320,
    0xF8F5,
    0x2321,
    0xF8F6,
    0xF8F7,
    0xF8F8,
    0xF8F9,
    0xF8FA,
    0xF8FB,
    0xF8FC,
    0xF8FD,
    0xF8FE,
    0,
};

/// The ZapfDingbats encoding as runs: from byte `first`, `count` characters from `start`.
struct Run {
  uint8_t first, count;
  char16_t start;
};
// The runs are in rising order and do not overlap; bytes in the gaps, such as 0x7F, have no
// character. {0x2C, 28, 0x270C} maps 0x2C to 0x47 onto U+270C to U+2727.
constexpr Run kDingbats[] = {
    {0x20, 1, 0x0020},  {0x21, 4, 0x2701},  {0x25, 1, 0x260E},  {0x26, 4, 0x2706},
    {0x2A, 1, 0x261B},  {0x2B, 1, 0x261E},  {0x2C, 28, 0x270C}, {0x48, 1, 0x2605},
    {0x49, 35, 0x2729}, {0x6C, 1, 0x25CF},  {0x6D, 1, 0x274D},  {0x6E, 1, 0x25A0},
    {0x6F, 4, 0x274F},  {0x73, 1, 0x25B2},  {0x74, 1, 0x25BC},  {0x75, 1, 0x25C6},
    {0x76, 1, 0x2756},  {0x77, 1, 0x25D7},  {0x78, 7, 0x2758},  {0x80, 14, 0x2768},
    {0xA1, 7, 0x2761},  {0xA8, 1, 0x2663},  {0xA9, 1, 0x2666},  {0xAA, 1, 0x2665},
    {0xAB, 1, 0x2660},  {0xAC, 10, 0x2460}, {0xB6, 31, 0x2776}, {0xD5, 1, 0x2192},
    {0xD6, 2, 0x2194},  {0xD8, 24, 0x2798}, {0xF1, 14, 0x27B1},
};

/// ISO 8859-7 from 0xA0 to 0xBF; from 0xC0 on the Greek letters follow in Unicode's order.
constexpr char16_t kGreekUpper[32] = {
    0x00A0, 0x2018, 0x2019, 0x00A3, 0x20AC, 0x20AF, 0x00A6, 0x00A7, 0x00A8, 0x00A9, 0x037A,
    0x00AB, 0x00AC, 0x00AD, 0,      0x2015, 0x00B0, 0x00B1, 0x00B2, 0x00B3, 0x0384, 0x0385,
    0x0386, 0x00B7, 0x0388, 0x0389, 0x038A, 0x00BB, 0x038C, 0x00BD, 0x038E, 0x038F,
};

char32_t greek(uint8_t b) {
  if (b < 0xA0) return b;
  // A zero in the table marks a position without a character, as at 0xAE, and must not come out as
  // U+0000.
  if (b < 0xC0) return kGreekUpper[b - 0xA0] != 0 ? kGreekUpper[b - 0xA0] : kNone;
  // The arithmetic below would give U+03A2 and U+03CF for these two bytes, which ISO 8859-7 leaves
  // undefined. For the others it holds: 0xE1 gives 0x0390 + 0x21 = U+03B1, α.
  if (b == 0xD2 || b == 0xFF) return kNone;
  return 0x0390 + (b - 0xC0);
}

char32_t dingbat(uint8_t b) {
  for (const Run& run : kDingbats) {
    // The first test is needed because the subtraction is done in int: a byte below the run would
    // give a negative offset, which is also less than the count. Byte 0x2E is 2 past 0x2C and
    // gives U+270E.
    if (b >= run.first && b - run.first < run.count) return run.start + (b - run.first);
  }
  return b < 0x20 ? b : kNone;
}

/// Letters and digits of a designation tail, lower case.
std::string folded(std::string_view text) {
  std::string s;
  for (char c : text) {
    if (std::isalnum(static_cast<unsigned char>(c))) {
      s += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
  }
  return s;
}

}  // namespace

Coding codingOf(int type, std::string_view tail) {
  constexpr int k96Set = 1;
  // The final byte is compared exactly and only for a 96-character set, since the same letter
  // designates another set under another type. The Symbol tail is compared loosely, so "SYMBOL "
  // matches too.
  if (type == k96Set && tail == "F") return Coding::greek;
  if (folded(tail) == "symbol") return Coding::symbol;
  return Coding::latin1;
}

char32_t characterOf(Coding coding, uint8_t b) {
  switch (coding) {
    case Coding::greek:
      return greek(b);
    case Coding::symbol:
      // The table starts at 0x20, so control bytes must leave here or the index would be negative.
      if (b < 0x20) return b;
      return kSymbol[b - 0x20] != 0 ? kSymbol[b - 0x20] : kNone;
    case Coding::dingbats:
      return dingbat(b);
    default:
      return b;
  }
}

std::u32string decodeText(std::string_view bytes, Coding g0, Coding g1) {
  constexpr uint8_t kShiftOut = 0x0E, kShiftIn = 0x0F;
  std::u32string chars;
  chars.reserve(bytes.size());
  // The shift state starts afresh with each call and does not carry over from one string to the
  // next.
  bool shifted = false;
  for (char c : bytes) {
    const auto b = static_cast<uint8_t>(c);
    // When both sets are the same a shift would change nothing, and its byte is kept as a control
    // character instead of being dropped.
    if (g0 != g1 && (b == kShiftOut || b == kShiftIn)) {
      shifted = b == kShiftOut;
      continue;
    }
    if (b >= 0x80) {
      // The shift state has no say in the upper half. With Symbol in G0 and Latin-1 in G1, byte
      // 0xA3 becomes ≤ and not £.
      chars += characterOf(g1 == Coding::latin1 ? g0 : g1, b);
      continue;
    }
    Coding set = shifted ? g1 : g0;
    // A 96-character set (Greek) in the lower half stands where it stands in the upper.
    if (set == Coding::greek && b >= 0x20) {
      // Byte 0x61 is looked up as 0xE1 and gives α. Control bytes stay out of this branch, because
      // setting their high bit would turn them into other codes.
      chars += characterOf(set, static_cast<uint8_t>(b | 0x80));
    } else {
      chars += characterOf(set, b);
    }
  }
  return chars;
}

std::string utf8Of(std::u32string_view chars) {
  std::string out;
  out.reserve(chars.size());
  for (char32_t c : chars) {
    if ((c >= 0xD800 && c < 0xE000) || c > 0x10FFFF) c = 0xFFFD;
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      // α, U+03B1, splits into 0x0E and 0x31 and is written as CE B1.
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      // The replacement above keeps values at or below U+10FFFF, so the lead byte is at most 0xF4.
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

}  // namespace rastel::truecolour
