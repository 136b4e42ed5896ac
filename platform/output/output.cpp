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
#include <random>

#include "platform/guard/guard.h"

namespace output {
namespace {

/// The temporary names not yet renamed, removed by a signal that ends the program.
/// A handler reads them while the program writes them: a slot's name is complete
/// before its flag is raised, and the flag is lowered before the name changes.
constexpr int kSlots = 8;
struct Pending {
  char name[PATH_MAX] = {};
  std::atomic<bool> used{false};
};
Pending pending[kSlots];

void removePending() {
  for (Pending& p : pending)
    if (p.used.load()) unlink(p.name);
}

int takeSlot(const std::string& name) {
  if (name.size() >= PATH_MAX) return -1;
  for (int i = 0; i < kSlots; ++i) {
    if (pending[i].used.load()) continue;
    std::memcpy(pending[i].name, name.c_str(), name.size() + 1);
    pending[i].used.store(true);
    return i;
  }
  return -1;
}

void freeSlot(int slot) {
  if (slot >= 0) pending[slot].used.store(false);
}

/// Set once: the guard removes pending names, and a file-size limit becomes an
/// ordinary write error (EFBIG) instead of ending the program with a cut file.
void prepareSignals() {
  static bool prepared = false;
  if (prepared) return;
  prepared = true;
  signal(SIGXFSZ, SIG_IGN);
  guard::onEnd(removePending);
}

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

/// Ten letters and digits that no other run is likely to choose.
std::string randomSuffix() {
  static std::mt19937_64 random{std::random_device{}() ^ static_cast<std::uint64_t>(getpid())
                                                             << 32};
  constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::uint64_t bits = random();
  std::string suffix(10, 'x');
  for (char& c : suffix) {
    c = kLetters[bits % 62];
    bits /= 62;
  }
  return suffix;
}

mode_t creationMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

}  // namespace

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
      char* resolved = realpath(target.c_str(), nullptr);
      if (resolved == nullptr) return fail(errno, std::strerror(errno));
      target_ = resolved;
      std::free(resolved);
      if (stat(target_.c_str(), &st) != 0) return fail(errno, std::strerror(errno));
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

  prepareSignals();
  // The name is listed for removal before the file exists, so that no signal can leave it.
  const std::string stem = folderOf(target_) + "/." + baseOf(target_) + ".";
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string candidate = stem + randomSuffix();
    slot_ = takeSlot(candidate);
    fd_ = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd_ >= 0) {
      path_ = std::move(candidate);
      pending_ = true;
      return true;
    }
    const int error = errno;
    freeSlot(slot_);
    slot_ = -1;
    if (error != EEXIST) return fail(error, std::strerror(error));
  }
  return fail(EEXIST, std::strerror(EEXIST));
}

int Replacement::release() {
  const int fd = fd_;
  fd_ = -1;
  return fd;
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
  freeSlot(slot_);
  slot_ = -1;
  return true;
}

void Replacement::discard() {
  if (fd_ >= 0) {
    close(fd_);
    fd_ = -1;
  }
  if (pending_) {
    unlink(path_.c_str());
    pending_ = false;
  }
  freeSlot(slot_);
  slot_ = -1;
}

}  // namespace output
