// Building binary metafile fixtures element by element.
#pragma once

#include <string>
#include <vector>

namespace kt {

/// One 16-bit word, high byte first.
inline std::string word(int v) {
  return {static_cast<char>((v >> 8) & 0xFF), static_cast<char>(v & 0xFF)};
}

/// An element header in the short form (length below 31) or the long form.
inline std::string header(int code, int length, bool longForm = false) {
  int h = (code / 100) << 12 | (code % 100) << 5;
  if (!longForm && length < 31) return word(h | length);
  return word(h | 31) + word(length);
}

/// An element whose parameters are the words given.
inline std::string words(int code, const std::vector<int>& values, bool longForm = false) {
  std::string s = header(code, static_cast<int>(2 * values.size()), longForm);
  for (int v : values) s += word(v);
  return s;
}

/// A string element: count byte, characters, pad byte when needed.
inline std::string str(int code, const std::string& text) {
  std::string s = header(code, static_cast<int>(1 + text.size()));
  s += static_cast<char>(text.size());
  s += text;
  if (text.size() % 2 == 0) s += '\0';
  return s;
}

}  // namespace kt
