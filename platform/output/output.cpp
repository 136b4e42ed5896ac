#include "platform/output/output.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/guard/guard.h"

namespace output {
namespace {

/// The temporary names not yet renamed, removed by a signal that ends the program.
/// A handler reads them while the program writes them: a slot's name is complete
/// before its flag is raised, and the flag is lowered before the name changes. The
/// flags lie together, apart from the names: a look for a slot touches one page, not
/// one page a slot.
constexpr int kSlots = 16;
struct Noted {
  std::atomic<bool> used[kSlots] = {};
  char name[kSlots][PATH_MAX] = {};
};
Noted noted;

void removeNoted() {
  for (int i = 0; i < kSlots; ++i)
    if (noted.used[i].load()) unlink(noted.name[i]);
}

/// Blocks the signals that end the program while it lives.
class EndingSignalsBlocked {
 public:
  EndingSignalsBlocked() {
    sigset_t set;
    sigemptyset(&set);
    for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE}) sigaddset(&set, sig);
    sigprocmask(SIG_BLOCK, &set, &old_);
  }
  ~EndingSignalsBlocked() { sigprocmask(SIG_SETMASK, &old_, nullptr); }
  EndingSignalsBlocked(const EndingSignalsBlocked&) = delete;
  EndingSignalsBlocked& operator=(const EndingSignalsBlocked&) = delete;

 private:
  sigset_t old_;
};

std::string folderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string baseOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

mode_t creationMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

}  // namespace

int makeTemporary(std::string& pattern) {
  if (pattern.size() >= PATH_MAX) {
    errno = ENAMETOOLONG;
    return -1;
  }
  // A file-size limit becomes an ordinary write error (EFBIG) instead of ending the
  // program with a cut file.
  signal(SIGXFSZ, SIG_IGN);
  guard::onEnd(removeNoted);
  EndingSignalsBlocked blocked;  // no signal between the file's making and its noting
  int free = -1;
  for (int i = 0; i < kSlots && free < 0; ++i)
    if (!noted.used[i].load()) free = i;
  if (free < 0) {
    errno = EMFILE;
    return -1;
  }
  const int fd = mkostemp(pattern.data(), O_CLOEXEC);
  if (fd < 0) return -1;
  std::memcpy(noted.name[free], pattern.c_str(), pattern.size() + 1);
  noted.used[free].store(true);
  return fd;
}

void forgetTemporary(std::string_view path) {
  for (int i = 0; i < kSlots; ++i)
    if (noted.used[i].load() && path == noted.name[i]) noted.used[i].store(false);
}

void widenPipe(int fd, int bytes) {
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISFIFO(st.st_mode)) return;
  if (fcntl(fd, F_GETPIPE_SZ) >= bytes) return;
  static_cast<void>(fcntl(fd, F_SETPIPE_SZ, bytes));
}

Replacement::~Replacement() { discard(); }

bool Replacement::fail(int error, std::string why) {
  error_ = error;
  reason_ = std::move(why);
  return false;
}

bool Replacement::open(const std::string& target, Name name) {
  discard();
  reason_.clear();
  error_ = 0;
  direct_ = false;
  hasMode_ = false;
  target_ = target;
  struct stat st {};
  if (lstat(target.c_str(), &st) == 0) {
    if (S_ISLNK(st.st_mode)) {
      if (name == Name::madeUp) return fail(0, "is a symbolic link; not replaced");
      // A typed link is written through: its final target is replaced, the link stays.
      // One that leads to a device or pipe (/dev/stdout on a pipe) is written as it is.
      if (stat(target.c_str(), &st) != 0) return fail(errno, std::strerror(errno));
      if (S_ISREG(st.st_mode)) {
        char* resolved = realpath(target.c_str(), nullptr);
        if (resolved == nullptr) return fail(errno, std::strerror(errno));
        target_ = resolved;
        std::free(resolved);
      }
    }
    if (S_ISDIR(st.st_mode)) return fail(EISDIR, std::strerror(EISDIR));
    if (!S_ISREG(st.st_mode)) {
      if (name == Name::madeUp) return fail(0, "is not a regular file; not replaced");
      fd_ = ::open(target_.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
      if (fd_ < 0) return fail(errno, std::strerror(errno));
      direct_ = true;
      path_ = target_;
      return true;
    }
    // A file the run may not write is not replaced either (root included, for made-up names).
    if (access(target_.c_str(), W_OK) != 0) return fail(errno, std::strerror(errno));
    if (name == Name::madeUp && (st.st_mode & 0222) == 0)
      return fail(0, "is read-only; not replaced");
    hasMode_ = true;
    mode_ = st.st_mode & 07777;
    uid_ = st.st_uid;
    gid_ = st.st_gid;
  } else if (errno != ENOENT) {
    return fail(errno, std::strerror(errno));
  }

  std::string temporary = folderOf(target_) + "/." + baseOf(target_) + ".XXXXXX";
  fd_ = makeTemporary(temporary);
  if (fd_ < 0) return fail(errno, std::strerror(errno));
  path_ = std::move(temporary);
  pending_ = true;
  return true;
}

int Replacement::release() {
  const int fd = fd_;
  fd_ = -1;
  return fd;
}

std::FILE* Replacement::releaseStream() {
  std::FILE* stream = fdopen(fd_, "wb");
  if (stream == nullptr) return nullptr;
  fd_ = -1;
  std::setvbuf(stream, nullptr, _IONBF, 0);
  return stream;
}

bool Replacement::commit() {
  if (!direct_ && pending_) {
    // The new file gets the old one's owner (where allowed) and permission bits.
    if (hasMode_ && chown(path_.c_str(), uid_, gid_) != 0) {
      static_cast<void>(chown(path_.c_str(), static_cast<uid_t>(-1), gid_));
    }
    static_cast<void>(chmod(path_.c_str(), hasMode_ ? mode_ : creationMode()));
  }
  if (fd_ >= 0) {
    const int fd = fd_;
    fd_ = -1;
    if (close(fd) != 0) {
      const int error = errno;
      discard();
      return fail(error, std::strerror(error));
    }
  }
  if (direct_ || !pending_) return true;
  if (rename(path_.c_str(), target_.c_str()) != 0) {
    const int error = errno;
    discard();
    return fail(error, std::strerror(error));
  }
  pending_ = false;
  forgetTemporary(path_);
  return true;
}

void Replacement::discard() {
  if (fd_ >= 0) {
    close(fd_);
    fd_ = -1;
  }
  if (pending_) {
    unlink(path_.c_str());
    forgetTemporary(path_);
    pending_ = false;
  }
}

}  // namespace output
