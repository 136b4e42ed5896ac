// The few file operations the road makes itself: whole writes, copies and comparisons.
#pragma once

#include <unistd.h>

#include <cstddef>
#include <string>

namespace road {

/// A descriptor closed when it goes.
struct Fd {
  int fd;
  explicit Fd(int f) : fd(f) {}
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  /// Hands the descriptor over to the caller.
  int release() {
    const int f = fd;
    fd = -1;
    return f;
  }
};

/// Writes all `size` bytes to the descriptor. 0, or the errno of the failed write.
int writeAll(int fd, const char* data, size_t size);

/// Copies everything from the descriptor `from` (read to its end) to `to`. 0, or the
/// errno of the failed read or write.
int copyAll(int from, int to);

/// Creates the file `path` (only this user may read it) holding what the open file
/// `from` holds from its start. 0, or the errno of the failure.
int copyFile(int from, const std::string& path);

/// True when the open file `a` (read from its start) and the file `b` can be read and
/// hold the same bytes.
bool sameBytes(int a, const std::string& b);

}  // namespace road
