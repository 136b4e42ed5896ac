// A tiny writer of binary metafile bytes for the rasterizer's fixtures.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace kt {

/// Builds a metafile element by element, as big-endian words.
class CgmBytes {
 public:
  /// Appends a header in the short form (length below 31) or the long form.
  CgmBytes& header(int code, int length) {
    int cls = code / 100, id = code % 100;
    int h = (cls << 12) | (id << 5);
    if (length < 31) return word(h | length);
    word(h | 31);
    return word(length);
  }
  /// Appends one big-endian word.
  CgmBytes& word(int value) {
    bytes_ += static_cast<char>((value >> 8) & 0xFF);
    bytes_ += static_cast<char>(value & 0xFF);
    return *this;
  }
  /// Appends an element with its parameter words.
  CgmBytes& element(int code, const std::vector<int>& words) {
    header(code, static_cast<int>(2 * words.size()));
    for (int w : words) word(w);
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
