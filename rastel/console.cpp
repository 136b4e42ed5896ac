#include "rastel/console.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstring>
#include <thread>

#include "rastel/restore.h"

namespace rastel {

namespace {

/// The key terminal switched to single keys without echo while it lives, when the keys
/// come from a terminal of which this program is in the foreground (a background run
/// that changed its modes would be stopped).
class KeyMode {
 public:
  explicit KeyMode(std::FILE* keys) : fd_(fileno(keys)) {
    if (!isatty(fd_) || tcgetpgrp(fd_) != getpgrp() || tcgetattr(fd_, &saved_) != 0) return;
    termios keyMode = saved_;
    keyMode.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    keyMode.c_cc[VMIN] = 1;
    keyMode.c_cc[VTIME] = 0;
    keyModeChanged(fd_, saved_, keyMode);
    tcsetattr(fd_, TCSANOW, &keyMode);
    raw_ = true;
  }
  ~KeyMode() {
    if (!raw_) return;
    tcsetattr(fd_, TCSANOW, &saved_);
    keyModeRestored();
  }
  KeyMode(const KeyMode&) = delete;
  KeyMode& operator=(const KeyMode&) = delete;

  /// True when keys are read one at a time from the terminal.
  bool raw() const { return raw_; }
  int fd() const { return fd_; }

 private:
  int fd_;
  termios saved_{};
  bool raw_ = false;
};

}  // namespace

void console(const State& state, const char* format, ...) {
  std::va_list args;
  va_start(args, format);
  std::vfprintf(state.console, format, args);
  va_end(args);
  std::fflush(state.console);
}

void reportFile(const State& state, const std::string& file, int error) {
  reportReason(state, file, std::strerror(error));
}

void reportReason(const State& state, const std::string& file, const std::string& reason) {
  std::fflush(stdout);
  std::fflush(state.console);
  std::fprintf(stderr, "%s: %s: %s\n", state.progname.c_str(), file.c_str(), reason.c_str());
}

void waitKey(const State& state) {
  if (!state.terminal) return;
  console(state, "press any key\n\r");
  KeyMode keys(state.keys);
  std::fgetc(state.keys);
}

void waitKeyOrTime(const State& state, std::chrono::milliseconds time) {
  KeyMode keys(state.keys);
  if (!keys.raw()) {
    std::this_thread::sleep_for(time);
    return;
  }
  using Clock = std::chrono::steady_clock;
  const Clock::time_point end = Clock::now() + time;
  for (;;) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(end - Clock::now());
    if (left.count() <= 0) return;
    pollfd key{keys.fd(), POLLIN, 0};
    const int ready = poll(&key, 1, static_cast<int>(left.count()));
    if (ready > 0) {
      // The key (and the rest of a key's sequence) is taken, so that it reaches no one else.
      char bytes[64];
      static_cast<void>(read(keys.fd(), bytes, sizeof bytes));
      return;
    }
    if (ready == 0 || errno != EINTR) return;
  }
}

}  // namespace rastel
