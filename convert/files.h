// The few file operations the road makes itself: whole writes, copies and comparisons.
#pragma once

#include <cstddef>
#include <string>

namespace road {

/// Writes all `size` bytes to the descriptor. 0, or the errno of the failed write.
int writeAll(int fd, const char* data, size_t size);

/// Copies everything from the descriptor `from` (read to its end) to `to`. 0, or the
/// errno of the failed read or write.
int copyAll(int from, int to);

/// Makes `copy` a second name of the file `original` (a copy where a link is not
/// possible). 0, or the errno of the failure.
int keepCopy(const std::string& original, const std::string& copy);

/// True when both files can be read and hold the same bytes.
bool sameBytes(const std::string& a, const std::string& b);

}  // namespace road
