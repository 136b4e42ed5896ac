#include "platform/pcx/file.h"

#include <cerrno>

namespace pcx {

File::File(const char* path, const char* mode) {
  errno = 0;
  if (path != nullptr) file_ = std::fopen(path, mode);
  if (file_ == nullptr) {
    error_ = path == nullptr || errno == 0 ? EINVAL : errno;
    return;
  }
  // A larger buffer than stdio's default: a picture is written in few system calls.
  std::setvbuf(file_, nullptr, _IOFBF, 1 << 16);
}

File::~File() {
  if (file_ != nullptr) std::fclose(file_);
}

bool File::failed() {
  if (error_ == 0) error_ = errno != 0 ? errno : EIO;
  good_ = false;
  return false;
}

bool File::read(std::span<uint8_t> out) {
  if (!good()) return false;
  errno = 0;
  if (std::fread(out.data(), 1, out.size(), file_) != out.size()) {
    // A file shorter than asked for fails without a system error.
    if (errno == 0 && !std::ferror(file_)) errno = EIO;
    return failed();
  }
  return true;
}

bool File::write(std::span<const uint8_t> bytes) {
  if (!good()) return false;
  errno = 0;
  if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) return failed();
  return true;
}

bool File::seek(long offset) {
  if (!good()) return false;
  errno = 0;
  if (std::fseek(file_, offset, SEEK_SET) != 0) return failed();
  return true;
}

bool File::close() {
  if (file_ == nullptr) return false;
  errno = 0;
  if (std::fflush(file_) != 0 || std::ferror(file_)) failed();
  errno = 0;
  if (std::fclose(file_) != 0) failed();
  file_ = nullptr;
  return good_;
}

}  // namespace pcx
