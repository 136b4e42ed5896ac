// The line reader's rules spelled out one line at a time, for tests and the
// fuzzer to hold cgm::LineReader against.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kt {

/// Lines or pieces with the number of the physical line each came from.
using NumberedLines = std::vector<std::pair<std::string, long>>;

/// Splits a text as the line reader does: a line ends at LF (a last line needs
/// none), one CR before its end is dropped, and content longer than `longest`
/// comes in pieces of `longest` characters, the last holding the rest.
inline NumberedLines splitLines(std::string_view text, std::size_t longest) {
  NumberedLines lines;
  long number = 0;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t feed = text.find('\n', at);
    std::size_t stop = feed == std::string_view::npos ? text.size() : feed;
    std::string_view content = text.substr(at, stop - at);
    if (!content.empty() && content.back() == '\r') content.remove_suffix(1);
    ++number;
    do {
      std::size_t piece = std::min(content.size(), longest);
      lines.emplace_back(std::string(content.substr(0, piece)), number);
      content.remove_prefix(piece);
    } while (!content.empty());
    at = stop + 1;
  }
  return lines;
}

}  // namespace kt
