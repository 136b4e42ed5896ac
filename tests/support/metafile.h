// Building binary metafile fixtures element by element: single elements as
// strings, or a whole metafile with CgmBytes.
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

/// Builds a metafile element by element, as big-endian words.
class CgmBytes {
 public:
  /// Appends a header in the short form (length below 31) or the long form.
  CgmBytes& header(int code, int length) {
    bytes_ += kt::header(code, length);
    return *this;
  }
  /// Appends one big-endian word.
  CgmBytes& word(int value) {
    bytes_ += kt::word(value);
    return *this;
  }
  /// Appends an element with its parameter words.
  CgmBytes& element(int code, const std::vector<int>& values) {
    bytes_ += words(code, values);
    return *this;
  }
  /// Begin Metafile with a short name.
  CgmBytes& begin() {
    header(1, 5);
    bytes_ += std::string("\x04test\0", 6);
    return *this;
  }
  /// End Metafile.
  CgmBytes& end() { return header(2, 0); }
  /// A Polyline (401) or Polygon (407) through x, y pairs.
  CgmBytes& points(int code, const std::vector<int>& xy) { return element(code, xy); }
  /// The bytes so far.
  const std::string& str() const { return bytes_; }

 private:
  std::string bytes_;
};

}  // namespace kt
