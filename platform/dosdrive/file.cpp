// Open files of single bytes.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/dosdrive/dosdrive.h"
#include "platform/output/output.h"

namespace dos {
namespace {

// A full disk is a short write for DOS, not an error.
bool diskFull(int errnum) { return errnum == ENOSPC || errnum == EDQUOT || errnum == EFBIG; }

}  // namespace

File::~File() {
  if (fd_ >= 0) ::close(fd_);
}

// The source is left with -1, so its destructor does not close the descriptor that now belongs
// here.
File::File(File&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

File& File::operator=(File&& other) noexcept {
  // Without this test, assigning a file to itself would close its descriptor and then keep the
  // dead number.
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
  // open() with O_RDONLY succeeds on a folder too, so folders are turned away here.
  if (fstat(fd_, &st) == 0 && S_ISDIR(st.st_mode)) {
    close();
    return kAccessDenied;
  }
  return kOk;
}

int File::create(std::string_view dosPath) {
  if (fd_ >= 0) close();
  Resolved path = resolve(dosPath);
  if (int error = writable(path)) return error;
  // A name that shares its file with another (a hard link) gets a file of its
  // own: writing through it would change the other name's file, which may lie
  // outside the drive. On DOS every name is a file of its own.
  struct stat st {};
  // lstat does not follow a symbolic link, so a link is left in place and the open below writes to
  // its target.
  if (lstat(path.host.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink > 1 &&
      unlink(path.host.c_str()) != 0)
    return errorFromErrno(errno);
  fd_ = ::open(path.host.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  // With O_CREAT a missing file is no error, so ENOENT points to a missing folder on the way.
  if (fd_ < 0) return errno == ENOENT ? kPathNotFound : errorFromErrno(errno);
  return kOk;
}

int File::createTemporary(std::string_view dosPath, std::string& made) {
  return createTemporary(resolve(dosPath), made);
}

// The temporary file is made beside its target so that replaceFile() can rename it into place,
// which works only within one file system. For "/a/b.txt" the pattern is "/a/.b.txt.XXXXXX";
// FileSearch skips such names because of the leading dot.
int File::createTemporary(const Resolved& path, std::string& made) {
  if (fd_ >= 0) close();
  size_t slash = path.host.rfind('/');
  if (slash == std::string::npos) return kPathNotFound;
  Resolved folder{path.host.substr(0, slash), path.drive};
  // Both checks are needed: the temporary file lands in the folder, while the target itself may be
  // a link that leads out of the drive.
  if (int error = writable(folder)) return error;
  if (int error = writable(path)) return error;
  struct stat st {};
  if (lstat(path.host.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode))
    return kAccessDenied;  // only a file can be replaced
  std::string name = folder.host + "/." + path.host.substr(slash + 1) + ".XXXXXX";
  fd_ = output::makeTemporary(name);
  if (fd_ < 0) return errno == ENOENT ? kPathNotFound : errorFromErrno(errno);
  made = name;
  // The bits of the file replaced, else those of a new file (0666 less the umask).
  mode_t bits = 0;
  if (stat(path.host.c_str(), &st) == 0) {
    bits = st.st_mode & 07777;
  } else {
    // The umask can be read only by setting it, so it is put back at once. A mask of 022 gives
    // bits 0644.
    mode_t mask = umask(0);
    umask(mask);
    bits = 0666 & ~mask;
  }
  if (fchmod(fd_, bits) != 0) {
    // The error is taken first, since the calls inside discard() can change errno.
    int error = errorFromErrno(errno);
    discard(made);
    return error;
  }
  return kOk;
}

// One successful read ends the loop, so `got` may be less than `size`; kOk with `got` 0 for a
// nonzero size means the end of the file.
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

// Loops until everything is written, as one call may take only a part. Callers must compare `put`
// with `size`: if 60 of 100 bytes fit before the disk fills, the result is kOk with `put` 60.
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
    // The zero case is tested first because errno is set only when n is negative.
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
  // The first entry is the access time, which stays as it is; the second is the modification time
  // that time() reads.
  timespec times[2] = {{0, UTIME_OMIT}, time};
  if (futimens(fd_, times) != 0) return errorFromErrno(errno);
  return kOk;
}

int File::mode(mode_t& mode) const {
  struct stat st {};
  if (fstat(fd_, &st) != 0) return errorFromErrno(errno);
  // Drops the file type bits, so 0100644 becomes 0644.
  mode = st.st_mode & 07777;
  return kOk;
}

int File::setMode(mode_t mode) {
  if (fchmod(fd_, mode) != 0) return errorFromErrno(errno);
  return kOk;
}

int File::flush() {
  if (fsync(fd_) == 0) return kOk;
  // A device or pipe has nothing to commit.
  if (errno == EINVAL || errno == EROFS) return kOk;
  return errorFromErrno(errno);
}

// Closes the file and deletes the name only if it still stands for this very file. Another file
// that has taken the name since is left alone, and the result is still kOk.
int File::discard(std::string_view dosPath) {
  if (fd_ < 0) return kInvalidHandle;
  struct stat open {
  }, named{};
  std::string host = hostPath(dosPath);
  // Compared while the descriptor is open, since an open file's inode number cannot be given to a
  // new file.
  bool same = fstat(fd_, &open) == 0 && S_ISREG(open.st_mode) && lstat(host.c_str(), &named) == 0 &&
              named.st_dev == open.st_dev && named.st_ino == open.st_ino;
  close();
  if (same && unlink(host.c_str()) != 0) return errorFromErrno(errno);
  output::forgetTemporary(host);
  return kOk;
}

int File::close() {
  if (fd_ < 0) return kInvalidHandle;
  int result = ::close(fd_) == 0 ? kOk : errorFromErrno(errno);
  // Cleared even when close() fails, so a later call cannot close a descriptor that has since been
  // given the same number.
  fd_ = -1;
  return result;
}

// Only device and inode together identify a file, as inode numbers repeat across file systems. On
// false the outputs are untouched.
bool File::identity(dev_t& device, ino_t& inode) const {
  struct stat st {};
  if (fstat(fd_, &st) != 0) return false;
  device = st.st_dev;
  inode = st.st_ino;
  return true;
}

int deleteFile(std::string_view dosPath) {
  Resolved path = resolve(dosPath);
  if (int error = writable(path)) return error;
  // Removes a symbolic link itself, not the file it leads to.
  if (unlink(path.host.c_str()) != 0) return errorFromErrno(errno);
  output::forgetTemporary(path.host);
  return kOk;
}

int replaceFile(std::string_view fromDosPath, std::string_view toDosPath) {
  return replaceFile(fromDosPath, resolve(toDosPath));
}

int replaceFile(std::string_view fromDosPath, const Resolved& to, bool commit) {
  Resolved from = resolve(fromDosPath);
  if (int error = writable(to)) return error;
  struct stat st {};
  // A missing target passes. A symbolic link passes too, and the rename then replaces the link,
  // not its target; followLinks() beforehand gives the target's path instead.
  if (lstat(to.host.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode))
    return kAccessDenied;
  if (rename(from.host.c_str(), to.host.c_str()) != 0) return errorFromErrno(errno);
  output::forgetTemporary(from.host);
  if (!commit) return kOk;
  // The new name lasts only once the folder is on the disk.
  size_t slash = to.host.rfind('/');
  // "/a/b" gives "/a", and "/b" gives "/".
  std::string folder = slash == std::string::npos || slash == 0 ? "/" : to.host.substr(0, slash);
  int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // From here on an error means the folder was not committed; the rename has already happened.
  if (dir < 0) return errorFromErrno(errno);
  int result = fsync(dir) == 0 || errno == EINVAL ? kOk : errorFromErrno(errno);
  ::close(dir);
  return result;
}

int commitDisk(const Resolved& path) {
  int fd = ::open(path.host.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errorFromErrno(errno);
  // syncfs commits the whole file system that holds the path, not just this one file.
  int result = syncfs(fd) == 0 ? kOk : errorFromErrno(errno);
  ::close(fd);
  return result;
}

}  // namespace dos
