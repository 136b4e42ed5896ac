// The element table: for every element code its name and the parameter kinds
// by which the lister and the builder handle it. One table, so the programs
// cannot fall out of step.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace cgm {

/// How the builder lays out an element's parameters, chosen by its code.
enum class Kind { String, IntegerList, PointList, ElementsList, End };

/// How the lister lists an element's parameters, chosen by its code.
enum class ListerKind {
  String,        ///< one string line
  Integers,      ///< every word, eight to a line
  Points,        ///< one point a line, then the object box
  ElementsList,  ///< the count word unused, then one listed code a line
  End,           ///< every word, then the global box
  OneValue,      ///< the first word alone
};

/// One row of the element table.
struct Element {
  int code;               ///< class * 100 + identifier; -1 for the unknown row
  std::string_view name;  ///< the name in code lines and elements-list lines
  ListerKind lister;      ///< how the lister lists it
  Kind builder;           ///< how the builder writes it
};

/// Codes an element header can carry: class 0-15, identifier 0-127.
inline constexpr int kHeaderCodes = 15 * 100 + 127 + 1;

/// Characters of the longest name in the table (and of "Unknown Code").
inline constexpr std::size_t kLongestName = 30;

/// The row of a code; a code without a row is "Unknown Code", listed and built
/// as an integer list.
const Element& elementOf(int code);

/// Name of an element code, "Unknown Code" when absent.
inline std::string_view codeName(int code) { return elementOf(code).name; }

/// Kind of an element as the builder writes it.
inline Kind builderKind(int code) { return elementOf(code).builder; }

/// What the builder needs of a code when it starts an element.
struct BuilderCode {
  Kind kind;      ///< builderKind of the code
  uint16_t head;  ///< its header word with a zero length field (makeHeaderWord(code, 0))
};

/// BuilderCode of every code a header can carry, by code.
using BuilderCodes = std::array<BuilderCode, kHeaderCodes>;

/// The builder's row of every code at once, as a table made when compiling:
/// for a loop that starts an element at every code line.
const BuilderCodes& builderCodes();

}  // namespace cgm
