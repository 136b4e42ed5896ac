#include "platform/pcx/file.h"

namespace pcx {

File::File(const char* path, const char* mode) {
  if (path != nullptr) file_ = std::fopen(path, mode);
  // A larger buffer than stdio's default: a picture is written in few system calls.
  if (file_ != nullptr) std::setvbuf(file_, nullptr, _IOFBF, 1 << 16);
}

File::~File() {
  if (file_ != nullptr) std::fclose(file_);
}

bool File::read(std::span<uint8_t> out) {
  good_ = good() && std::fread(out.data(), 1, out.size(), file_) == out.size();
  return good_;
}

bool File::write(std::span<const uint8_t> bytes) {
  good_ = good() && std::fwrite(bytes.data(), 1, bytes.size(), file_) == bytes.size();
  return good_;
}

bool File::seek(long offset) {
  good_ = good() && std::fseek(file_, offset, SEEK_SET) == 0;
  return good_;
}

bool File::close() {
  if (file_ == nullptr) return false;
  const bool flushed = std::fflush(file_) == 0 && !std::ferror(file_);
  const bool closed = std::fclose(file_) == 0;
  file_ = nullptr;
  return good_ && flushed && closed;
}

}  // namespace pcx
