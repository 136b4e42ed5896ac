// Elements of a binary metafile read whole, one at a time: short and long headers, partitions
// joined, pad bytes dropped, every length bounded.
#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

namespace rastel::truecolour {

/// The largest parameter list an element may gather over its partitions.
constexpr size_t kMaxElementBytes = size_t{16} << 20;

/// One element: its code (class * 100 + identifier) and its parameter bytes, pads removed.
struct Element {
  int code = 0;               ///< class * 100 + identifier
  std::vector<uint8_t> data;  ///< the parameter bytes
};

/// Outcome of reading one element.
enum class ElementRead {
  Ok,         ///< an element was read whole
  End,        ///< the input ended before an element began
  Truncated,  ///< the input ended inside an element
  TooLarge,   ///< the partitions add up to more than kMaxElementBytes
};

/// Reads the next element from `in` into `element`. Bytes are only stored once they were read,
/// so a length that the file does not hold never allocates more than the file gives.
ElementRead readElement(std::FILE* in, Element& element);

}  // namespace rastel::truecolour
