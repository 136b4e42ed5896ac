/*
 * Writes messages to the console stream and waits for a key, flushing at once so that text appears
 * before the program goes on or blocks.
 */
#include "rastel/console.h"

#include <termios.h>
#include <unistd.h>

#include <cstdarg>
#include <cstring>

#include "rastel/restore.h"

namespace rastel {

void console(const State& state, const char* format, ...) {
  std::va_list args;
  va_start(args, format);
  std::vfprintf(state.console, format, args);
  va_end(args);
  std::fflush(state.console);
}

void reportFile(const State& state, const std::string& file, int error) {
  std::fflush(stdout);
  std::fflush(state.console);
  std::fprintf(stderr, "%s: %s: %s\n", state.progname.c_str(), file.c_str(), std::strerror(error));
}

void waitKey(const State& state) {
  if (!state.terminal) return;
  console(state, "press any key\n\r");
  int fd = fileno(state.keys);
  termios saved;
  // When the keys come from a file or pipe, no settings are changed and the read takes the next
  // byte.
  bool raw = isatty(fd) && tcgetattr(fd, &saved) == 0;
  if (raw) {
    termios keyMode = saved;
    keyMode.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    // One byte ends the read, with no timeout, so a key works without Enter.
    keyMode.c_cc[VMIN] = 1;
    keyMode.c_cc[VTIME] = 0;
    keyModeChanged(fd, saved, keyMode);
    tcsetattr(fd, TCSANOW, &keyMode);
  }
  std::fgetc(state.keys);
  if (raw) {
    tcsetattr(fd, TCSANOW, &saved);
    keyModeRestored();
  }
}

}  // namespace rastel
