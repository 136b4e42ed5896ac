// Writing the text form: code lines, seven-column value fields and box lines,
// formatted into a buffer without a printf call per value.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace cgm {

/// Appends v right-aligned in at least `width` columns, as printf("%*d") would.
void appendInt(std::string& out, long v, int width);

/// Appends v as "%7d": the field of every value in the text form.
inline void appendValue(std::string& out, long v) { appendInt(out, v, 7); }

/// Every 16-bit word as its seven-column field followed by a tab, indexed by
/// the word taken unsigned: 65,536 texts of eight bytes, each held as one
/// 64-bit word whose lowest byte is the text's first character.
using ValueFields = std::array<uint64_t, 65536>;

/// The table of value fields, made when compiling: it lies in the program's
/// read-only data, and a run touches only the pages of the words it lists.
const ValueFields& valueFields();

/// Appends a code line ".code %3d\t\t\t# NAME" with its line end.
void appendCodeLine(std::string& out, int code, std::string_view lineEnd);

/// A box over points: minimums start at 32767, maximums at -32767.
struct Box {
  int minX = 32767, minY = 32767, maxX = -32767, maxY = -32767;
  /// Widens the box to hold the point (strictly smaller or larger values only).
  void add(int x, int y) {
    if (x < minX) minX = x;
    if (y < minY) minY = y;
    if (x > maxX) maxX = x;
    if (y > maxY) maxY = y;
  }
  /// Widens this box to hold the other box's extremes.
  void fold(const Box& b) {
    if (b.minX < minX) minX = b.minX;
    if (b.minY < minY) minY = b.minY;
    if (b.maxX > maxX) maxX = b.maxX;
    if (b.maxY > maxY) maxY = b.maxY;
  }
};

/// Appends a box line "%7d\t%7d\t%7d\t%7d" with its line end.
void appendBoxLine(std::string& out, const Box& box, std::string_view lineEnd);

/// Line end of every text file the suite writes.
inline constexpr std::string_view kLineEnd = "\r\n";

}  // namespace cgm
