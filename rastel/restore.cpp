#include "rastel/restore.h"

#include <unistd.h>

#include <csignal>

namespace rastel {

namespace {

/// The terminal changes in force, read by the signal handler.
struct Changes {
  volatile std::sig_atomic_t keyMode = 0;    ///< `saved` restores the key terminal
  volatile std::sig_atomic_t alternate = 0;  ///< the alternate screen is shown
  int keyFd = -1;
  int screenFd = -1;
  termios saved{};
  bool handlersInstalled = false;
};

Changes& changes() {
  static Changes c;
  return c;
}

constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr char kLeaveAlternate[] = "\x1b[0m\x1b[?1049l";

/// Undoes the changes, then ends the program by the signal as it would have.
void restoreAndEnd(int signal) {
  Changes& c = changes();
  if (c.alternate != 0) {
    ssize_t written = write(c.screenFd, kLeaveAlternate, sizeof kLeaveAlternate - 1);
    static_cast<void>(written);
  }
  if (c.keyMode != 0) tcsetattr(c.keyFd, TCSANOW, &c.saved);
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

void installHandlers() {
  Changes& c = changes();
  if (c.handlersInstalled) return;
  c.handlersInstalled = true;
  struct sigaction action {};
  action.sa_handler = restoreAndEnd;
  sigemptyset(&action.sa_mask);
  for (int s : kEndingSignals) sigaddset(&action.sa_mask, s);
  for (int s : kEndingSignals) {
    struct sigaction old {};
    // A signal the caller chose to ignore stays ignored.
    if (sigaction(s, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
    sigaction(s, &action, nullptr);
  }
}

}  // namespace

void keyModeChanged(int fd, const termios& saved) {
  installHandlers();
  Changes& c = changes();
  c.keyFd = fd;
  c.saved = saved;
  c.keyMode = 1;
}

void keyModeRestored() { changes().keyMode = 0; }

void alternateScreenEntered(int fd) {
  installHandlers();
  changes().screenFd = fd;
  changes().alternate = 1;
}

void alternateScreenLeft() { changes().alternate = 0; }

}  // namespace rastel
