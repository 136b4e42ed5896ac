// Draws the screen model on an ANSI terminal and puts the terminal back as it
// was when the program ends, however it ends.
#include "platform/textscreen/terminal.h"

#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <exception>
#include <string>

#include "platform/textscreen/cp437.h"

namespace ts::detail {
namespace {

// DOS colour number -> ANSI colour number (DOS 1 is blue, ANSI 1 is red).
constexpr int kAnsiColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

constexpr long kThrottleNanoseconds = 30'000'000;

// What the terminal shows of the cells drawn so far; the state of a process's
// single terminal, shared with the signal handler.
struct TerminalState {
  Cell shown[kRows][kColumns];
  bool known[kRows][kColumns] = {};
  long long lastDraw = 0;
  bool outputAttached = false;
  bool restorersInstalled = false;
  bool inputSaved = false;
  termios savedInput{};
};
TerminalState state;

long long nowNanoseconds() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<long long>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

// Writes all bytes to standard output; async-signal-safe.
void writeOut(const char* data, size_t size) {
  while (size > 0) {
    ssize_t n = ::write(STDOUT_FILENO, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    data += n;
    size -= static_cast<size_t>(n);
  }
}

void appendNumber(std::string& out, int value) { out += std::to_string(value); }

void appendColours(std::string& out, int fg, int bg) {
  out += "\x1b[0;";
  appendNumber(out, (fg < 8 ? 30 : 90) + kAnsiColour[fg & 7]);
  out += ';';
  appendNumber(out, (bg < 8 ? 40 : 100) + kAnsiColour[bg & 7]);
  out += 'm';
}

void appendMove(std::string& out, int column, int row) {
  out += "\x1b[";
  appendNumber(out, row);
  out += ';';
  appendNumber(out, column);
  out += 'H';
}

// Colours back to the terminal's own, cursor shown, input mode as it was.
// Async-signal-safe: only write(2) and tcsetattr(3).
void restoreModes() {
  static const char kReset[] = "\x1b[0m\x1b[?25h";
  if (state.outputAttached) writeOut(kReset, sizeof kReset - 1);
  if (state.inputSaved) tcsetattr(STDIN_FILENO, TCSANOW, &state.savedInput);
}

void restoreAtExit() {
  if (state.outputAttached) screen().present(true);
  restoreModes();
}

void restoreOnSignal(int sig) {
  restoreModes();
  signal(sig, SIG_DFL);
  raise(sig);
}

std::terminate_handler previousTerminate = nullptr;

void restoreOnTerminate() {
  restoreModes();
  if (previousTerminate) previousTerminate();
  std::abort();
}

void terminalSize(int& columns, int& rows) {
  winsize ws{};
  columns = kColumns;
  rows = kRows;
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0 && ws.ws_row > 0) {
    columns = ws.ws_col;
    rows = ws.ws_row;
  }
}

// Restores the terminal at exit, on fatal errors and on the ending signals; once.
void installRestorers() {
  if (state.restorersInstalled) return;
  state.restorersInstalled = true;
  std::atexit(restoreAtExit);
  struct sigaction action {};
  action.sa_handler = restoreOnSignal;
  sigemptyset(&action.sa_mask);
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) sigaction(sig, &action, nullptr);
  previousTerminate = std::set_terminate(restoreOnTerminate);
}

}  // namespace

bool attachTerminal() {
  if (!isatty(STDOUT_FILENO)) return false;
  state.outputAttached = true;
  installRestorers();
  return true;
}

bool drawCells(const Cell (&cells)[kRows][kColumns], bool (&changed)[kRows][kColumns],
               int cursorColumn, int cursorRow, bool force) {
  long long now = nowNanoseconds();
  if (!force && now - state.lastDraw < kThrottleNanoseconds) return false;
  state.lastDraw = now;
  int columns = 0, rows = 0;
  terminalSize(columns, rows);
  std::string out;
  int fg = -1, bg = -1;
  for (int row = 0; row < kRows; ++row) {
    int next = -1;  // column where the terminal cursor stands after the last cell drawn
    for (int column = 0; column < kColumns; ++column) {
      if (!changed[row][column]) continue;
      changed[row][column] = false;
      const Cell& c = cells[row][column];
      if (row >= rows || column >= columns) continue;
      if (state.known[row][column] && state.shown[row][column] == c) continue;
      if (next != column) appendMove(out, column + 1, row + 1);
      if (c.fg != fg || c.bg != bg) {
        fg = c.fg;
        bg = c.bg;
        appendColours(out, fg, bg);
      }
      appendUtf8(out, c.ch);
      state.shown[row][column] = c;
      state.known[row][column] = true;
      next = column + 1;
    }
  }
  if (cursorRow <= rows && cursorColumn <= columns) appendMove(out, cursorColumn, cursorRow);
  writeOut(out.data(), out.size());
  return true;
}

void ringBell() { writeOut("\a", 1); }

bool rawInput() {
  if (!isatty(STDIN_FILENO)) return false;
  if (state.inputSaved) return true;
  termios mode{};
  if (tcgetattr(STDIN_FILENO, &mode) != 0) return false;
  state.savedInput = mode;
  state.inputSaved = true;
  installRestorers();
  mode.c_lflag &= ~(ICANON | ECHO | IEXTEN);
  mode.c_iflag &= ~(ICRNL | INLCR | IGNCR | IXON | ISTRIP);
  mode.c_cc[VMIN] = 1;
  mode.c_cc[VTIME] = 0;
  mode.c_cc[VSUSP] = _POSIX_VDISABLE;
  tcsetattr(STDIN_FILENO, TCSANOW, &mode);
  return true;
}

}  // namespace ts::detail
