// The code lines of the listing, each made the first time a run meets its code
// and then copied whole: a short element costs one fixed copy for its code line.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "formats/elements.h"

namespace mflist {

/// Code lines ".code %3d\t\t\t# NAME" with their line end, and the lister kind
/// of each code, for every code a header can carry.
class CodeLines {
 public:
  /// Bytes of every line as it is copied: the line, then bytes of no meaning.
  static constexpr std::size_t kCopy = 64;

  /// One made line.
  struct Line {
    char text[kCopy];        ///< the line with its line end, then bytes of no meaning
    std::size_t size;        ///< characters of the line
    cgm::ListerKind lister;  ///< how the lister lists the element
  };

  CodeLines();

  /// The line of `code` (0 to cgm::kHeaderCodes - 1), made on its first use.
  const Line& of(int code) {
    Line& line = lines_[static_cast<std::size_t>(code)];
    if (!made_[static_cast<std::size_t>(code)]) make(code);
    return line;
  }

 private:
  void make(int code);

  std::array<bool, cgm::kHeaderCodes> made_{};
  std::unique_ptr<Line[]> lines_;  ///< left unwritten until made
};

}  // namespace mflist
