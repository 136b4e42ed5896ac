// Text bytes as the characters they mean: ISO 8859-1 as ever, or the Greek set, the Adobe
// Symbol encoding or the ZapfDingbats encoding, chosen by the Character Set List and the
// Character Set Indexes, or by a font of its own encoding.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace rastel::truecolour {

/// A coding of text bytes.
enum class Coding {
  latin1,    ///< ISO 8859-1: every byte is the character of its number
  greek,     ///< ISO 8859-7: ISO-IR 126 (the 96-character set of final byte F) over ASCII
  symbol,    ///< the Adobe Symbol encoding, all 8 bits (a is α, p is π)
  dingbats,  ///< the ZapfDingbats encoding, all 8 bits
};

/// The coding a Character Set List entry designates, by its character set type (0 94-, 1 96-,
/// 2 94-multibyte, 3 96-multibyte character set, 4 complete code) and the tail of its
/// designation sequence: the 96-character set of final byte "F" (ISO-IR 126) is Greek; a tail
/// "Symbol" (of any type) is the Adobe Symbol encoding; every other set is ISO 8859-1.
Coding codingOf(int type, std::string_view tail);

/// The character of byte `b` in `coding` (U+FFFD where the coding has none).
char32_t characterOf(Coding coding, uint8_t b);

/// The characters of text bytes, G0 being the set of the Character Set Index and G1 that of
/// the Alternate Character Set Index: bytes below 0x80 are read in G0 (in G1 after Shift Out,
/// 0x0E, until Shift In, 0x0F, when the two differ), bytes from 0x80 in G1, or in G0 when G1
/// is ISO 8859-1 (so an 8-bit coding in G0 is read whole). A 96-character set read in G0 takes
/// the byte's upper half position.
std::u32string decodeText(std::string_view bytes, Coding g0, Coding g1);

/// The characters as UTF-8; a value that is no character (a surrogate, past U+10FFFF) is
/// written as U+FFFD.
std::string utf8Of(std::u32string_view chars);

}  // namespace rastel::truecolour
