/*
 * Appends numbers and whole lines of the text form to the caller's string, keeping what it already
 * holds. Code and box lines format their numbers through appendInt at run time. 16-bit words can
 * instead be looked up in a table that fieldText fills during compilation.
 */
#include "formats/textwrite.h"

#include "formats/encoding.h"

namespace cgm {

void appendInt(std::string& out, long v, int width) {
  char digits[24];
  int n = 0;
  // Negating as unsigned keeps the most negative long from overflowing.
  unsigned long u = v < 0 ? 0UL - static_cast<unsigned long>(v) : static_cast<unsigned long>(v);
  do {
    digits[n++] = static_cast<char>('0' + u % 10);
    u /= 10;
  } while (u != 0);
  if (v < 0) digits[n++] = '-';
  // A number wider than the field gets no padding and is never cut.
  for (int pad = width - n; pad > 0; --pad) out.push_back(' ');
  while (n > 0) out.push_back(digits[--n]);
}

namespace {

// The eight bytes of a word's field, "%7d" of the word taken signed and then a
// tab, as one word whose lowest byte is the first character.
constexpr uint64_t fieldText(uint16_t u) {
  int v = static_cast<int16_t>(u);
  unsigned magnitude = v < 0 ? static_cast<unsigned>(-v) : static_cast<unsigned>(v);
  uint64_t text = uint64_t{'\t'} << 56;
  int column = 6;
  do {
    // Digits fill from byte 6 downwards: for 0xFFFF, '1' lands in byte 6, '-' in byte 5 and spaces
    // in bytes 4 to 0.
    text |= uint64_t{'0' + magnitude % 10} << (8 * column--);
    magnitude /= 10;
  } while (magnitude != 0);
  if (v < 0) text |= uint64_t{'-'} << (8 * column--);
  for (; column >= 0; --column) text |= uint64_t{' '} << (8 * column);
  return text;
}

constexpr ValueFields kValueFields = [] {
  ValueFields fields{};
  for (std::size_t u = 0; u < fields.size(); ++u) {
    fields[u] = fieldText(static_cast<uint16_t>(u));
  }
  return fields;
}();

}  // namespace

const ValueFields& valueFields() { return kValueFields; }

void appendCodeLine(std::string& out, int code, std::string_view lineEnd) {
  out += ".code ";
  appendInt(out, code, 3);
  out += "\t\t\t# ";
  out += codeName(code);
  out += lineEnd;
}

// A box without points prints its starting extremes, 32767 and -32767.
void appendBoxLine(std::string& out, const Box& box, std::string_view lineEnd) {
  appendValue(out, box.minX);
  out.push_back('\t');
  appendValue(out, box.minY);
  out.push_back('\t');
  appendValue(out, box.maxX);
  out.push_back('\t');
  appendValue(out, box.maxY);
  out += lineEnd;
}

}  // namespace cgm
