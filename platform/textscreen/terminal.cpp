// Draws the screen model on an ANSI terminal; its modes and their restoring.
#include "platform/textscreen/terminal.h"

#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "platform/textscreen/cp437.h"
#include "platform/textscreen/terminal_state.h"

namespace ts::detail {

TerminalState terminalState;

namespace {

TerminalState& state = terminalState;

// DOS colour number -> ANSI colour number (DOS 1 is blue, ANSI 1 is red).
constexpr int kAnsiColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

constexpr long kThrottleNanoseconds = 30'000'000;

long long nowNanoseconds() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<long long>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

void writeOut(const char* data, size_t size) { writeAll(STDOUT_FILENO, data, size); }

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

// The terminal's size, when it tells it. Async-signal-safe.
bool terminalSize(int& columns, int& rows) {
  winsize ws{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) != 0 || ws.ws_col == 0 || ws.ws_row == 0) return false;
  columns = ws.ws_col;
  rows = ws.ws_row;
  return true;
}

// Clears the terminal in its own colours and homes the cursor, so that a full
// drawing shows nothing but the screen: no text of the shell, none left outside
// the screen by an old width. The first time, the text shown so far is
// scrolled up into the terminal's history first (one line end per row from the
// cursor's row scrolls up every row down to the cursor's), so that it is kept
// there rather than lost or left around the panels.
void appendClear(std::string& out, bool keepEarlierText, int rows) {
  out += "\x1b[0m";
  if (keepEarlierText) {
    out += '\r';
    out.append(static_cast<size_t>(rows), '\n');
  }
  out += "\x1b[H\x1b[2J";
}

// A few bytes built without allocating, for the signal handlers.
struct SmallText {
  char data[48];
  size_t size = 0;
  void add(const char* text) {
    while (*text && size < sizeof data) data[size++] = *text++;
  }
  void addNumber(int value) {
    char digits[12];
    int n = 0;
    do digits[n++] = static_cast<char>('0' + value % 10);
    while ((value /= 10) > 0 && n < 12);
    while (n > 0 && size < sizeof data) data[size++] = digits[--n];
  }
};

// The first terminal row below everything the screen shows that can be seen
// (a character or a background other than black), and not above the cursor;
// 0 when nothing was drawn.
int rowBelowDrawing() {
  int lowest = 0;
  bool drawn = false;
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      if (!state.known[row][column]) continue;
      drawn = true;
      const Cell& c = state.shown[row][column];
      if (c.ch != ' ' || c.bg != kBlack) lowest = row + 1;
    }
  }
  if (!drawn) return 0;
  return lowest + 1 > state.cursorRow ? lowest + 1 : state.cursorRow;
}

// Saves the input mode found and puts standard input into raw mode without
// echo; false when it is not a terminal. Async-signal-safe.
bool takeRawInput() {
  termios mode{};
  if (tcgetattr(STDIN_FILENO, &mode) != 0) return false;
  state.savedInput = mode;
  mode.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | IEXTEN);
  mode.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IGNCR | IXON | ISTRIP);
  mode.c_cc[VMIN] = 1;
  mode.c_cc[VTIME] = 0;
  state.rawInput = mode;
  state.inputSaved = true;
  tcsetattr(STDIN_FILENO, TCSANOW, &state.rawInput);
  state.inputRaw = 1;
  return true;
}

}  // namespace

void writeAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    data += n;
    size -= static_cast<size_t>(n);
  }
}

void restoreModes() {
  if (!state.modesEntered) return;
  state.modesEntered = 0;
  // On Ctrl-Z the shell may take the terminal back before this runs (it sees the
  // job's first process stop, while this one is still in its handler). From the
  // background, setting the mode or writing raises SIGTTOU, which would stop the
  // program here, before its own stop, and the shell's SIGCONT would then end
  // only that first stop: the program would stay stopped after `fg`. With
  // SIGTTOU blocked the terminal is put back all the same.
  sigset_t ttou, before;
  sigemptyset(&ttou);
  sigaddset(&ttou, SIGTTOU);
  sigprocmask(SIG_BLOCK, &ttou, &before);
  if (state.outputAttached) {
    SmallText out;
    out.add("\x1b[0m\x1b[?25h");
    if (int row = rowBelowDrawing(); row > 0) {
      int columns = kColumns, rows = kRows;
      terminalSize(columns, rows);
      out.add("\x1b[");
      out.addNumber(row > rows ? rows : row);
      out.add(";1H");
      if (row > rows) out.add("\r\n");  // the drawing reaches the last row: scroll it up
    }
    writeOut(out.data, out.size);
  }
  if (state.inputRaw) {
    tcsetattr(STDIN_FILENO, TCSANOW, &state.savedInput);
    state.inputRaw = 0;
  }
  sigprocmask(SIG_SETMASK, &before, nullptr);
}

bool inForeground() { return tcgetpgrp(STDIN_FILENO) == getpgrp(); }

void enterModes() {
  if (state.inputSaved) {
    tcsetattr(STDIN_FILENO, TCSANOW, &state.rawInput);
    state.inputRaw = 1;
  } else if (state.outputAttached && inForeground())
    takeRawInput();
  state.modesEntered = 1;
}

bool attachTerminal() {
  if (!isatty(STDOUT_FILENO)) return false;
  int columns = kColumns, rows = kRows;
  if (terminalSize(columns, rows) && (columns < kColumns || rows < kRows)) {
    std::fprintf(stderr, "%s: the terminal is smaller than %d x %d; the screen is not drawn\n",
                 program_invocation_short_name, kColumns, kRows);
    return false;
  }
  state.outputAttached = true;
  installRestorers();
  // Keys typed from now on never land in the picture. A program in the
  // background leaves the terminal's modes to the shell: typed keys are not its.
  enterModes();
  return true;
}

bool redrawWanted() { return state.redrawWanted != 0; }

bool drawCells(const Cell (&cells)[kRows][kColumns], bool (&changed)[kRows][kColumns],
               int cursorColumn, int cursorRow, bool force) {
  const bool redraw = state.redrawWanted != 0;
  long long now = nowNanoseconds();
  if (!force && !redraw && now - state.lastDraw < kThrottleNanoseconds) return false;
  state.redrawWanted = 0;
  state.lastDraw = now;
  int columns = kColumns, rows = kRows;
  terminalSize(columns, rows);
  std::string out;
  if (!state.cleared || redraw) appendClear(out, !state.cleared, rows);
  state.cleared = true;
  int fg = -1, bg = -1;
  for (int row = 0; row < kRows; ++row) {
    int next = -1;  // column where the terminal cursor stands after the last cell drawn
    for (int column = 0; column < kColumns; ++column) {
      if (!changed[row][column] && !(redraw && state.written[row][column])) continue;
      changed[row][column] = false;
      state.written[row][column] = true;
      const Cell& c = cells[row][column];
      if (row >= rows || column >= columns) {
        state.known[row][column] = false;  // drawn when the terminal is large enough again
        continue;
      }
      if (!redraw && state.known[row][column] && state.shown[row][column] == c) continue;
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
  if (cursorRow <= rows && cursorColumn <= columns) {
    appendMove(out, cursorColumn, cursorRow);
    state.cursorRow = cursorRow;
  }
  writeOut(out.data(), out.size());
  return true;
}

void ringBell() { writeOut("\a", 1); }

bool rawInput() {
  if (!isatty(STDIN_FILENO)) return false;
  if (state.inputSaved) return true;
  installRestorers();
  if (!takeRawInput()) return false;
  state.modesEntered = 1;
  return true;
}

}  // namespace ts::detail
