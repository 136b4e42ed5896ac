// The output file of an image writer: the first failure and its errno are kept, and a
// regular file that was not written in full is removed when the writer gives up.
#pragma once

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>

namespace img {

/// An output file opened for writing; removed on destruction unless finish() succeeded.
class OutFile {
 public:
  /// Creates or truncates the file.
  explicit OutFile(const std::string& path);
  ~OutFile();
  OutFile(const OutFile&) = delete;
  OutFile& operator=(const OutFile&) = delete;

  /// True while every operation so far has succeeded.
  bool good() const { return file_ != nullptr && error_ == 0; }
  /// Writes the bytes (into the buffer); false once anything failed.
  bool write(std::span<const uint8_t> bytes);
  /// Notes a failure that is not the file's own (errno `error`) so that the file is dropped.
  void fail(int error);
  /// Flushes and closes. 0 when every byte reached the file; otherwise the file is removed,
  /// errno is set to the first failure's and the result is -1.
  int finish();

 private:
  void keepError(int error);

  std::string path_;
  std::FILE* file_ = nullptr;
  bool regular_ = false;  // only a regular file is removed: never a device such as /dev/full
  int error_ = 0;
};

}  // namespace img
