#include "rastel/restore.h"

#include <unistd.h>

#include <csignal>

#include "platform/guard/guard.h"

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

/// Once a stop is over, makes the changes again.
void makeAgain() {
  Changes& c = changes();
  if (c.alternate != 0) writeAll(c.screenFd, kEnterAlternate, sizeof kEnterAlternate - 1);
  if (c.keyMode != 0) tcsetattr(c.keyFd, TCSANOW, &c.changed);
}

/// A signal that ends the program undoes the changes first; Ctrl-Z undoes them
/// while the program is stopped.
void installHandlers() {
  Changes& c = changes();
  if (c.handlersInstalled) return;
  c.handlersInstalled = true;
  guard::onEnd(restore);
  guard::onStop(restore, makeAgain);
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
