#include "platform/image/outfile.h"

#include <sys/stat.h>

#include <cerrno>

namespace img {

OutFile::OutFile(const std::string& path) : path_(path) {
  file_ = std::fopen(path.c_str(), "wb");
  if (file_ == nullptr) {
    keepError(errno);
    return;
  }
  struct stat st {};
  regular_ = fstat(fileno(file_), &st) == 0 && S_ISREG(st.st_mode);
  // A larger buffer than stdio's default: an image goes out in few system calls.
  std::setvbuf(file_, nullptr, _IOFBF, 1 << 16);
}

OutFile::~OutFile() {
  if (file_ == nullptr) return;
  // Given up before finish(): what was written is not the whole image.
  std::fclose(file_);
  if (regular_) std::remove(path_.c_str());
}

void OutFile::keepError(int error) {
  if (error_ == 0) error_ = error != 0 ? error : EIO;
}

bool OutFile::write(std::span<const uint8_t> bytes) {
  if (!good()) return false;
  if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) keepError(errno);
  return good();
}

void OutFile::fail(int error) { keepError(error); }

int OutFile::finish() {
  if (file_ != nullptr) {
    if (error_ == 0 && (std::fflush(file_) != 0 || std::ferror(file_) != 0)) keepError(errno);
    if (std::fclose(file_) != 0) keepError(errno);
    file_ = nullptr;
  }
  if (error_ == 0) return 0;
  if (regular_) std::remove(path_.c_str());
  errno = error_;
  return -1;
}

}  // namespace img
