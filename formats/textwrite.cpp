/*
 * Appends numbers, code lines and box lines to the caller's string, which keeps what it already
 * holds. Value fields and box lines go through appendInt by way of appendValue. The table of
 * ready-made fields is filled by the same path, so its texts match those formatted one at a time.
 */
#include "formats/textwrite.h"

#include <cstring>

#include "formats/encoding.h"

namespace cgm {

void appendInt(std::string& out, long v, int width) {
  char digits[24];
  int n = 0;
  // Negated as unsigned, because the smallest long has no positive counterpart. For -45 the digits
  // are stored backwards as 5, 4, -, and width 7 adds four spaces.
  unsigned long u = v < 0 ? 0UL - static_cast<unsigned long>(v) : static_cast<unsigned long>(v);
  do {
    digits[n++] = static_cast<char>('0' + u % 10);
    u /= 10;
  } while (u != 0);
  if (v < 0) digits[n++] = '-';
  for (int pad = width - n; pad > 0; --pad) out.push_back(' ');
  while (n > 0) out.push_back(digits[--n]);
}

namespace {

// The fields of every word, made once: "%7d" then a tab.
struct FieldTable {
  ValueFields fields;
  FieldTable() {
    std::string text;
    for (int u = 0; u < 65536; ++u) {
      text.clear();
      appendValue(text, static_cast<int16_t>(static_cast<uint16_t>(u)));
      text.push_back('\t');
      // Exactly eight bytes and no terminator: even -32768 fits seven columns before the tab. Word
      // 65535 gives five spaces, "-1" and the tab.
      std::memcpy(fields[u], text.data(), sizeof fields[u]);
    }
  }
};

}  // namespace

const ValueFields& valueFields() {
  static const FieldTable table;
  return table.fields;
}

void appendCodeLine(std::string& out, int code, std::string_view lineEnd) {
  out += ".code ";
  appendInt(out, code, 3);
  out += "\t\t\t# ";
  out += codeName(code);
  out += lineEnd;
}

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
