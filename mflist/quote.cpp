/*
 * Builds the result in one pass over the bytes, so an empty string gives just the two quotes.
 */
#include "mflist/quote.h"

namespace mflist {

std::string quoted(std::string_view s) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string q = "\"";
  for (char c : s) {
    // Where char is signed, 0x9C would be negative and index before kHex; unsigned, it gives 9 and
    // 12, hence \x9C.
    auto b = static_cast<unsigned char>(c);
    switch (c) {
      case '\r':
        q += "\\r";
        break;
      case '\n':
        q += "\\n";
        break;
      case '\t':
        q += "\\t";
        break;
      case '"':
        q += "\\\"";
        break;
      case '\\':
        q += "\\\\";
        break;
      default:
        if (b < 0x20 || b >= 0x7F) {
          q += "\\x";
          q += kHex[b >> 4];
          q += kHex[b & 0xF];
        } else {
          q += c;
        }
    }
  }
  q += '"';
  return q;
}

}  // namespace mflist
