/*
 * Moves whole files between descriptors and compares them, carrying on after interrupted calls and
 * partial transfers. copyFile rewinds its source and leaves the rest to copyAll, which passes each
 * chunk it reads to writeAll; sameBytes rewinds too, but reads through readFull. Failures come
 * back as errno values, except in sameBytes, where they count as a difference.
 */
#include "convert/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

namespace road {
namespace {

constexpr size_t kChunk = 64 * 1024;

/// Reads up to `size` bytes, as many as the file still holds: fewer only at its end.
ssize_t readFull(int fd, char* data, size_t size) {
  size_t got = 0;
  while (got < size) {
    const ssize_t n = read(fd, data + got, size - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return -1;
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  return static_cast<ssize_t>(got);
}

}  // namespace

int writeAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    const ssize_t n = write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    data += n;
    size -= static_cast<size_t>(n);
  }
  return 0;
}

int copyAll(int from, int to) {
  const auto chunk = std::make_unique<char[]>(kChunk);
  for (;;) {
    const ssize_t n = read(from, chunk.get(), kChunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return 0;
    if (const int error = writeAll(to, chunk.get(), static_cast<size_t>(n))) return error;
  }
}

int copyFile(int from, const std::string& path) {
  // Earlier reads may have left the offset anywhere. A pipe cannot seek, so it fails here before
  // the new file is made.
  if (lseek(from, 0, SEEK_SET) != 0) return errno;
  // With O_EXCL an existing path is an error (EEXIST), not overwritten.
  Fd to(open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
  if (to.fd < 0) return errno;
  if (const int error = copyAll(from, to.fd)) return error;
  // Released first so that the destructor does not close it again, and closed by hand because
  // close can still report a failed write.
  return close(to.release()) == 0 ? 0 : errno;
}

bool sameBytes(int a, const std::string& b) {
  const Fd second(open(b.c_str(), O_RDONLY | O_CLOEXEC));
  if (a < 0 || second.fd < 0 || lseek(a, 0, SEEK_SET) != 0) return false;
  struct stat one {
  }, two{};
  if (fstat(a, &one) != 0 || fstat(second.fd, &two) != 0) return false;
  if (one.st_size != two.st_size) return false;
  const auto left = std::make_unique<char[]>(kChunk);
  const auto right = std::make_unique<char[]>(kChunk);
  for (;;) {
    // Full chunks keep both sides aligned: a short read on one side alone would otherwise look
    // like a difference.
    const ssize_t n = readFull(a, left.get(), kChunk);
    const ssize_t m = readFull(second.fd, right.get(), kChunk);
    if (n < 0 || n != m) return false;
    if (n == 0) return true;
    if (std::memcmp(left.get(), right.get(), static_cast<size_t>(n)) != 0) return false;
  }
}

}  // namespace road
