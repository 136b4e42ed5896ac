// Finding the row of an element code in a table of rows, without a scan of the table.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace rastel::truecolour {

/// The rows of a table (each with an `int code`, class * 100 + identifier) by element code.
template <typename Row, size_t N>
class CodeIndex {
 public:
  /// Indexes `rows`, which must outlive the index; a code listed twice finds its first row.
  explicit CodeIndex(const Row (&rows)[N]) : rows_(rows) {
    at_.fill(-1);
    for (size_t i = N; i-- > 0;) {
      if (rows[i].code >= 0 && rows[i].code < kCodes) at_[rows[i].code] = static_cast<int16_t>(i);
    }
  }
  /// The row of `code`, or null.
  const Row* find(int code) const {
    if (code < 0 || code >= kCodes || at_[code] < 0) return nullptr;
    return &rows_[at_[code]];
  }

 private:
  static constexpr int kCodes = 15 * 100 + 128;  ///< past the last code: class 15, id 127
  const Row (&rows_)[N];
  std::array<int16_t, kCodes> at_{};
};

}  // namespace rastel::truecolour
