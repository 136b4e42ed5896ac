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
  termios changed{};
  bool handlersInstalled = false;
};

Changes& changes() {
  static Changes c;
  return c;
}

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP};
constexpr char kLeaveAlternate[] = "\x1b[0m\x1b[?1049l";
constexpr char kEnterAlternate[] = "\x1b[?1049h";

void writeAll(int fd, const char* text, size_t length) {
  ssize_t written = write(fd, text, length);
  static_cast<void>(written);
}

/// Undoes the changes.
void restore() {
  Changes& c = changes();
  if (c.alternate != 0) writeAll(c.screenFd, kLeaveAlternate, sizeof kLeaveAlternate - 1);
  if (c.keyMode != 0) tcsetattr(c.keyFd, TCSANOW, &c.saved);
}

void onSignal(int signal);

/// Handles the signal again (after the default action has run once).
void handleAgain(int signal) {
  struct sigaction action {};
  action.sa_handler = onSignal;
  action.sa_flags = SA_RESTART;  // a key wait goes on after a stop
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
}

/// Undoes the changes, then takes the signal's default action: the program
/// ends, or for Ctrl-Z stops and, once continued, makes the changes again.
void onSignal(int signal) {
  restore();
  std::signal(signal, SIG_DFL);
  // The signal is blocked while it is handled: unblocked, it acts at once.
  sigset_t own;
  sigemptyset(&own);
  sigaddset(&own, signal);
  sigprocmask(SIG_UNBLOCK, &own, nullptr);
  std::raise(signal);
  if (signal != SIGTSTP) return;
  // Continued: the stop is over.
  Changes& c = changes();
  if (c.alternate != 0) writeAll(c.screenFd, kEnterAlternate, sizeof kEnterAlternate - 1);
  if (c.keyMode != 0) tcsetattr(c.keyFd, TCSANOW, &c.changed);
  handleAgain(signal);
}

void installHandlers() {
  Changes& c = changes();
  if (c.handlersInstalled) return;
  c.handlersInstalled = true;
  for (int s : kSignals) {
    struct sigaction old {};
    // A signal the caller chose to ignore stays ignored.
    if (sigaction(s, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
    handleAgain(s);
  }
}

}  // namespace

void keyModeChanged(int fd, const termios& saved, const termios& changed) {
  installHandlers();
  Changes& c = changes();
  c.keyFd = fd;
  c.saved = saved;
  c.changed = changed;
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
