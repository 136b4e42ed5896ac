// Open files of single bytes.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/dosdrive/dosdrive.h"

namespace dos {
namespace {

// A full disk is a short write for DOS, not an error.
bool diskFull(int errnum) { return errnum == ENOSPC || errnum == EDQUOT || errnum == EFBIG; }

}  // namespace

File::~File() {
  if (fd_ >= 0) ::close(fd_);
}

File::File(File&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

File& File::operator=(File&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

int File::open(std::string_view dosPath) {
  if (fd_ >= 0) close();
  fd_ = ::open(hostPath(dosPath).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) return errorFromErrno(errno);
  struct stat st {};
  if (fstat(fd_, &st) == 0 && S_ISDIR(st.st_mode)) {
    close();
    return kAccessDenied;
  }
  return kOk;
}

int File::create(std::string_view dosPath) {
  if (fd_ >= 0) close();
  fd_ = ::open(hostPath(dosPath).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd_ < 0) return errno == ENOENT ? kPathNotFound : errorFromErrno(errno);
  return kOk;
}

int File::read(void* buffer, size_t size, size_t& got) {
  got = 0;
  for (;;) {
    ssize_t n = ::read(fd_, buffer, size);
    if (n >= 0) {
      got = static_cast<size_t>(n);
      return kOk;
    }
    if (errno == EINTR) continue;
    return errno == EIO ? kReadFault : errorFromErrno(errno);
  }
}

int File::write(const void* buffer, size_t size, size_t& put) {
  put = 0;
  const char* bytes = static_cast<const char*>(buffer);
  while (put < size) {
    ssize_t n = ::write(fd_, bytes + put, size - put);
    if (n > 0) {
      put += static_cast<size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n == 0 || diskFull(errno)) return kOk;
    return errorFromErrno(errno);
  }
  return kOk;
}

int File::time(FileTime& time) const {
  struct stat st {};
  if (fstat(fd_, &st) != 0) return errorFromErrno(errno);
  time = st.st_mtim;
  return kOk;
}

int File::size(off_t& size) const {
  struct stat st {};
  if (fstat(fd_, &st) != 0) return errorFromErrno(errno);
  size = st.st_size;
  return kOk;
}

int File::setTime(const FileTime& time) {
  timespec times[2] = {{0, UTIME_OMIT}, time};
  if (futimens(fd_, times) != 0) return errorFromErrno(errno);
  return kOk;
}

int File::close() {
  if (fd_ < 0) return kInvalidHandle;
  int result = ::close(fd_) == 0 ? kOk : errorFromErrno(errno);
  fd_ = -1;
  return result;
}

bool File::identity(dev_t& device, ino_t& inode) const {
  struct stat st {};
  if (fstat(fd_, &st) != 0) return false;
  device = st.st_dev;
  inode = st.st_ino;
  return true;
}

}  // namespace dos
