#include "platform/guard/guard.h"

#include <signal.h>

#include <atomic>
#include <cerrno>

namespace guard {
namespace {

constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGABRT, SIGPIPE};
constexpr int kMaxSteps = 16;

/// A list of steps that handlers read while the program may be adding to it: a
/// step is stored before the count that makes it visible.
struct Steps {
  Step step[kMaxSteps] = {};
  std::atomic<int> count{0};

  void add(Step s) {
    if (s == nullptr) return;
    const int n = count.load();
    for (int i = 0; i < n; ++i)
      if (step[i] == s) return;
    if (n == kMaxSteps) return;
    step[n] = s;
    count.store(n + 1);
  }
  void runBackwards() const {
    for (int i = count.load() - 1; i >= 0; --i) step[i]();
  }
  void runForwards() const {
    const int n = count.load();
    for (int i = 0; i < n; ++i) step[i]();
  }
};

Steps endSteps;
Steps stopSteps;
Steps goOnSteps;
bool stopHandled = false;
/// The handler each ending signal had before the guard's, run after the steps.
struct sigaction earlierHandler[NSIG];

bool ignored(int sig) {
  struct sigaction current {};
  return sigaction(sig, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}

void install(int sig, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_flags = SA_RESTART;  // a read or a key wait goes on after a stop
  sigemptyset(&action.sa_mask);
  sigaction(sig, &action, nullptr);
}

/// Delivers the signal again with its default action, at once: it is blocked while
/// its handler runs, so it is unblocked after being raised.
void raiseDefault(int sig) {
  signal(sig, SIG_DFL);
  raise(sig);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, sig);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
}

void onEndingSignal(int sig, siginfo_t* info, void* context) {
  const int savedErrno = errno;
  endSteps.runBackwards();
  const struct sigaction& earlier = earlierHandler[sig];
  if ((earlier.sa_flags & SA_SIGINFO) != 0) {
    if (earlier.sa_sigaction != nullptr) earlier.sa_sigaction(sig, info, context);
  } else if (earlier.sa_handler != SIG_DFL && earlier.sa_handler != SIG_IGN) {
    earlier.sa_handler(sig);
  } else {
    raiseDefault(sig);
  }
  errno = savedErrno;  // an earlier handler that returned lets the run go on
}

bool ours(const struct sigaction& action) {
  return (action.sa_flags & SA_SIGINFO) != 0 && action.sa_sigaction == onEndingSignal;
}

/// Puts the guard's handler on every ending signal that is neither ignored nor
/// already the guard's; a handler found there runs after the steps.
void watchEndingSignals() {
  for (int sig : kEndingSignals) {
    struct sigaction current {};
    if (sigaction(sig, nullptr, &current) != 0 || ours(current)) continue;
    if ((current.sa_flags & SA_SIGINFO) == 0 && current.sa_handler == SIG_IGN) continue;
    earlierHandler[sig] = current;
    struct sigaction mine {};
    mine.sa_sigaction = onEndingSignal;
    mine.sa_flags = SA_SIGINFO | SA_RESTART;
    sigemptyset(&mine.sa_mask);
    for (int other : kEndingSignals) sigaddset(&mine.sa_mask, other);
    sigaction(sig, &mine, nullptr);
  }
}

void onStopSignal(int sig) {
  const int savedErrno = errno;
  stopSteps.runBackwards();
  raiseDefault(sig);  // stops here until SIGCONT
  install(sig, onStopSignal);
  goOnSteps.runForwards();
  errno = savedErrno;
}

}  // namespace

void onEnd(Step step) {
  endSteps.add(step);
  watchEndingSignals();
}

void onStop(Step before, Step after) {
  stopSteps.add(before);
  goOnSteps.add(after);
  if (stopHandled) return;
  stopHandled = true;
  if (!ignored(SIGTSTP)) install(SIGTSTP, onStopSignal);
}

}  // namespace guard
