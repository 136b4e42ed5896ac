// A line as the line reader hands it out: followed by the bytes of its read
// ahead (cgm::kLineReadAhead), which the scanners for the lister's lines may
// load. The buffer ends right after them, so that AddressSanitizer catches a
// load beyond them, and they hold a filler that a scanner judging them would
// misread.
#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>

#include "formats/fields.h"

namespace kt {

/// Fillers of the read-ahead that would change a result if judged: a digit,
/// a tab, a blank, a minus sign, a zero byte.
inline constexpr char kReadAheadFillers[] = {'7', '\t', ' ', '-', '\0'};

/// A copy of a line followed by kLineReadAhead bytes of one filler.
class ReadAhead {
 public:
  ReadAhead(std::string_view line, char filler)
      : bytes_(new char[line.size() + cgm::kLineReadAhead]), size_(line.size()) {
    if (!line.empty()) std::memcpy(bytes_.get(), line.data(), line.size());
    std::memset(bytes_.get() + line.size(), filler, cgm::kLineReadAhead);
  }
  /// The line, its read-ahead after it.
  std::string_view line() const { return {bytes_.get(), size_}; }

 private:
  std::unique_ptr<char[]> bytes_;
  std::size_t size_;
};

}  // namespace kt
