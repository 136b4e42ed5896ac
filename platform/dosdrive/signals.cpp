// Temporary files that a signal ending the program must not leave behind.
//
// The names are kept in a fixed table that the handler reads without taking a
// lock or allocating: it unlinks every name in use, then hands the signal to
// the handler that was in place before (the text screen's, which restores the
// terminal and delivers the signal again), or delivers it again with its
// default action. The handlers are put in place, chained to those found, each
// time a name is noted, so that handlers installed later (the text screen
// installs its own when it attaches) are chained too.
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

#include "platform/dosdrive/dosdrive.h"

namespace dos {
namespace {

constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// One temporary file the handler removes; `used` is set only once `path` is whole.
struct Noted {
  volatile sig_atomic_t used;
  char path[PATH_MAX];
};

// The signal handler's state: the names to remove and the handlers it chains to.
struct Removal {
  Noted files[16];
  struct sigaction before[NSIG];
};

Removal removal{};

void removeNoted(int sig, siginfo_t* info, void* context) {
  const int savedErrno = errno;
  for (Noted& file : removal.files)
    if (file.used) unlink(file.path);
  const struct sigaction& before = removal.before[sig];
  if (before.sa_flags & SA_SIGINFO) {
    if (before.sa_sigaction) before.sa_sigaction(sig, info, context);
  } else if (before.sa_handler != SIG_DFL && before.sa_handler != SIG_IGN) {
    before.sa_handler(sig);
  } else {
    // The default course, at once: the signal is blocked while it is handled.
    signal(sig, SIG_DFL);
    raise(sig);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, sig);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
  }
  errno = savedErrno;  // a handler that returned lets the run go on
}

bool ours(const struct sigaction& action) {
  return (action.sa_flags & SA_SIGINFO) && action.sa_sigaction == removeNoted;
}

// Puts the handler in place for every ending signal that is not ignored and
// does not have it yet. Called with the ending signals blocked.
void watch() {
  for (int sig : kEndingSignals) {
    struct sigaction current {};
    if (sigaction(sig, nullptr, &current) != 0 || ours(current)) continue;
    if (!(current.sa_flags & SA_SIGINFO) && current.sa_handler == SIG_IGN) continue;
    removal.before[sig] = current;
    struct sigaction mine {};
    mine.sa_sigaction = removeNoted;
    mine.sa_flags = SA_SIGINFO | SA_RESTART;
    sigemptyset(&mine.sa_mask);
    for (int other : kEndingSignals) sigaddset(&mine.sa_mask, other);
    sigaction(sig, &mine, nullptr);
  }
}

// Blocks the ending signals while it lives.
class EndingSignalsBlocked {
 public:
  EndingSignalsBlocked() {
    sigset_t set;
    sigemptyset(&set);
    for (int sig : kEndingSignals) sigaddset(&set, sig);
    sigprocmask(SIG_BLOCK, &set, &old_);
  }
  ~EndingSignalsBlocked() { sigprocmask(SIG_SETMASK, &old_, nullptr); }
  EndingSignalsBlocked(const EndingSignalsBlocked&) = delete;
  EndingSignalsBlocked& operator=(const EndingSignalsBlocked&) = delete;

 private:
  sigset_t old_;
};

}  // namespace

int makeNotedTemporary(std::string& pattern) {
  if (pattern.size() >= PATH_MAX) {
    errno = ENAMETOOLONG;
    return -1;
  }
  EndingSignalsBlocked blocked;  // no signal between the file's making and its noting
  Noted* free = nullptr;
  for (Noted& file : removal.files)
    if (!file.used) {
      free = &file;
      break;
    }
  if (!free) {
    errno = EMFILE;
    return -1;
  }
  int fd = mkostemp(pattern.data(), O_CLOEXEC);
  if (fd < 0) return -1;
  std::memcpy(free->path, pattern.c_str(), pattern.size() + 1);
  std::atomic_signal_fence(std::memory_order_seq_cst);
  free->used = 1;
  watch();
  return fd;
}

void forgetTemporary(std::string_view hostPath) {
  for (Noted& file : removal.files)
    if (file.used && hostPath == file.path) {
      file.used = 0;
      std::atomic_signal_fence(std::memory_order_seq_cst);
    }
}

}  // namespace dos
