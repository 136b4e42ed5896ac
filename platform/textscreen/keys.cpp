// Keys from standard input, and the pauses and tones of a drawn screen.
#include <poll.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <string_view>

#include "platform/textscreen/terminal.h"
#include "platform/textscreen/textscreen.h"

namespace ts {
namespace {

constexpr int kEsc = 27;
constexpr int kLoneEscMilliseconds = 50;

// Escape sequences of the extended keys and their PC scan codes, the codes a
// DOS program receives after the zero of an extended key.
struct ExtendedKey {
  std::string_view sequence;  // the bytes after ESC, modifiers removed
  int code;
};
constexpr ExtendedKey kExtendedKeys[] = {
    {"[A", 72},   {"[B", 80},   {"[C", 77},   {"[D", 75},   {"[H", 71},    {"[F", 79},
    {"OA", 72},   {"OB", 80},   {"OC", 77},   {"OD", 75},   {"OH", 71},    {"OF", 79},
    {"[1~", 71},  {"[2~", 82},  {"[3~", 83},  {"[4~", 79},  {"[5~", 73},   {"[6~", 81},
    {"[7~", 71},  {"[8~", 79},  {"OP", 59},   {"OQ", 60},   {"OR", 61},    {"OS", 62},
    {"[11~", 59}, {"[12~", 60}, {"[13~", 61}, {"[14~", 62}, {"[15~", 63},  {"[17~", 64},
    {"[18~", 65}, {"[19~", 66}, {"[20~", 67}, {"[21~", 68}, {"[23~", 133}, {"[24~", 134},
    {"[P", 59},   {"[Q", 60},   {"[R", 61},   {"[S", 62},
};

// Alt with a letter sends ESC and the letter; DOS gives the letter key's scan
// code, numbered along the rows of the keyboard.
struct AltRow {
  std::string_view letters;
  int firstCode;
};
constexpr AltRow kAltRows[] = {{"QWERTYUIOP", 16}, {"ASDFGHJKL", 30}, {"ZXCVBNM", 44}};

// Standard input, one byte at a time, with one byte of look-ahead.
struct Input {
  bool ended = false;
  int pending = -1;
};
Input input;

constexpr int kEnd = -1;
constexpr int kTimeout = -2;

// One byte, or kEnd; waits at most `timeoutMs` (negative: no limit) and gives
// kTimeout when nothing came.
int readByte(int timeoutMs = -1) {
  if (input.pending >= 0) {
    int b = input.pending;
    input.pending = -1;
    return b;
  }
  if (input.ended) return kEnd;
  // Waits in poll, which a signal always interrupts: a screen that the terminal
  // lost (resize, resumption) is drawn again while the program waits.
  for (;;) {
    pollfd fd{STDIN_FILENO, POLLIN, 0};
    int ready = poll(&fd, 1, timeoutMs);
    if (ready == 0) return kTimeout;
    if (ready > 0 || errno != EINTR) break;
    if (drawn()) screen().present(true);
  }
  unsigned char b = 0;
  ssize_t n = 0;
  do n = ::read(STDIN_FILENO, &b, 1);
  while (n < 0 && errno == EINTR);
  if (n != 1) {
    input.ended = true;
    return kEnd;
  }
  return b;
}

// The rest of an escape sequence after ESC and its introducer '[' or 'O'.
Key readSequence(int introducer) {
  std::string sequence(1, static_cast<char>(introducer));
  std::string parameters;
  for (;;) {
    int b = readByte();
    if (b == kEnd) return Key{0, true, false};
    if (b < 0x20) {  // not a sequence after all: the control byte is a key of its own
      input.pending = b;
      return Key{0, true, false};
    }
    if (introducer == 'O' || b >= 0x40) {
      // A modifier ("1;5A", "3;2~") does not change the key.
      std::string_view p = parameters;
      if (size_t semicolon = p.find(';'); semicolon != std::string_view::npos)
        p = p.substr(0, semicolon);
      if (p == "1" && b != '~') p = {};
      sequence += p;
      sequence.push_back(static_cast<char>(b));
      break;
    }
    parameters.push_back(static_cast<char>(b));
  }
  for (const ExtendedKey& key : kExtendedKeys)
    if (key.sequence == sequence) return Key{key.code, true, false};
  return Key{0, true, false};
}

// The scan code of Alt with the letter, or 0.
int altLetterCode(int b) {
  if (b >= 'a' && b <= 'z') b -= 'a' - 'A';
  for (const AltRow& row : kAltRows) {
    if (size_t i = row.letters.find(static_cast<char>(b)); i != std::string_view::npos)
      return row.firstCode + static_cast<int>(i);
  }
  return 0;
}

// What a terminal sends after ESC: an escape sequence, Alt with a letter, or
// nothing soon (the Esc key itself).
Key readEscape() {
  int next = readByte(kLoneEscMilliseconds);
  if (next == '[') return readSequence(next);
  if (next == 'O') {
    int final = readByte(kLoneEscMilliseconds);
    if (final < 0) return Key{altLetterCode('O'), true, false};
    input.pending = final;
    return readSequence(next);
  }
  if (next < 0) return Key{kEsc, false, false};
  if (int code = altLetterCode(next)) return Key{code, true, false};
  input.pending = next;
  return Key{kEsc, false, false};
}

void sleepMilliseconds(int milliseconds) {
  if (milliseconds <= 0) return;
  timespec t{milliseconds / 1000, (milliseconds % 1000) * 1'000'000L};
  while (nanosleep(&t, &t) != 0 && errno == EINTR) {
    if (drawn()) screen().present(true);
  }
}

}  // namespace

Key readKey() {
  const bool shown = drawn();
  if (shown) screen().present(true);
  const bool terminal = detail::rawInput();
  if (terminal && !shown) detail::sayScreen(screen());
  int b = readByte();
  if (b == kEnd) return Key{0, false, true};
  // Only a terminal sends escape sequences; from a pipe every byte is a key.
  if (b == kEsc && terminal) return readEscape();
  if (b == '\n' || b == '\r') return Key{13, false, false};
  if (b == 127) return Key{8, false, false};
  return Key{b, false, false};
}

void delay(int milliseconds) {
  if (!drawn()) return;
  screen().present(true);
  sleepMilliseconds(milliseconds);
}

void beep(int /*hertz*/, int milliseconds) {
  if (!drawn()) return;
  detail::ringBell();
  delay(milliseconds);
}

}  // namespace ts
