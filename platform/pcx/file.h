// A buffered binary file whose every failure, the final flush and close included, is seen.
#pragma once

#include <cstdint>
#include <cstdio>
#include <span>

namespace pcx {

/// An open file; closed (and its result lost) on destruction unless close() was called.
class File {
 public:
  /// Opens with an fopen mode ("wb" creates or truncates, "r+b" updates an existing file).
  File(const char* path, const char* mode);
  ~File();
  File(const File&) = delete;
  File& operator=(const File&) = delete;

  /// True while every operation so far has succeeded.
  bool good() const { return file_ != nullptr && good_; }
  /// Reads exactly out.size() bytes.
  bool read(std::span<uint8_t> out);
  /// Writes the bytes (into the buffer).
  bool write(std::span<const uint8_t> bytes);
  /// Moves to a byte offset from the start.
  bool seek(long offset);
  /// Flushes and closes; true when everything reached the file.
  bool close();
  /// The system's error number of the first operation that failed, 0 when none did.
  int error() const { return error_; }

 private:
  /// Records the failure of an operation: the first one's errno is kept.
  bool failed();

  std::FILE* file_ = nullptr;
  bool good_ = true;
  int error_ = 0;
};

}  // namespace pcx
