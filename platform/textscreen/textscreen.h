// An 80 x 25 text screen with windows, colours and a cursor, drawn on the
// terminal when standard output is one; keys from standard input; bell and delays.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ts {

/// Size of the text screen.
inline constexpr int kColumns = 80;
inline constexpr int kRows = 25;

/// The 16 standard text colours by number.
enum Colour : int {
  kBlack = 0,
  kBlue = 1,
  kGreen = 2,
  kCyan = 3,
  kRed = 4,
  kMagenta = 5,
  kBrown = 6,
  kLightGrey = 7,
  kDarkGrey = 8,
  kLightBlue = 9,
  kLightGreen = 10,
  kLightCyan = 11,
  kLightRed = 12,
  kLightMagenta = 13,
  kYellow = 14,
  kWhite = 15,
};

/// One character cell: a code page 437 character and its colours.
struct Cell {
  uint8_t ch = ' ';
  uint8_t fg = kLightGrey;
  uint8_t bg = kBlack;
  bool operator==(const Cell&) const = default;
};

/// The screen model. Columns and rows count from 1. Window coordinates are
/// screen coordinates; cursor positions are relative to the current window.
class Screen {
 public:
  Screen();

  /// Sets the current window (screen columns and rows) and puts the cursor at
  /// its top-left corner. An invalid window is ignored.
  void window(int left, int top, int right, int bottom);
  /// Sets the foreground colour, leaving the background as it is.
  void textColor(int colour);
  /// Sets the background colour, leaving the foreground as it is.
  void textBackground(int colour);
  /// Fills the window with blanks in the current background; cursor to its top-left.
  void clear();
  /// Moves the cursor inside the window; a position outside it is ignored.
  void gotoXY(int column, int row);
  /// Cursor column and row inside the window.
  int whereX() const;
  int whereY() const;
  /// Writes code page 437 text at the cursor: a character past the window's
  /// right edge continues on the next row; "\n" is a line end (start of the next
  /// row, scrolling the window up one row on its last row and clearing the new
  /// row in the current background); "\r" goes to column 1; "\b" moves one
  /// column left within the row; character 7 rings the bell and shows nothing.
  /// A character written in the window's bottom-right corner scrolls the window
  /// up one row, as DOS console output does.
  void write(std::string_view text);
  /// Writes the text right-aligned in a field of `width` columns (blanks before it).
  void writeField(std::string_view text, int width);
  /// Writes a number, right-aligned in `width` columns (0: no padding).
  void writeNumber(long value, int width = 0);
  /// Writes `count` line ends.
  void newLines(int count);

  /// The cell at a screen column and row.
  const Cell& cell(int column, int row) const;
  /// The characters of one screen row, as code page 437 bytes.
  std::string rowText(int row) const;
  /// Number of times the bell was rung.
  int bells() const;
  /// The current window's screen columns and rows.
  int windowLeft() const { return left_; }
  int windowTop() const { return top_; }
  int windowRight() const { return right_; }
  int windowBottom() const { return bottom_; }
  /// The current foreground and background colours.
  int foreground() const { return fg_; }
  int background() const { return bg_; }

  /// Draws the changed cells on the terminal when the screen is drawn there;
  /// after the terminal was resized or the program resumed, every cell written.
  /// Redraws are throttled to a few tens of milliseconds unless `force` is set.
  /// Every write presents on its own; a forced present comes before every key
  /// read and pause and at exit.
  void present(bool force = false);

 private:
  void put(uint8_t ch);
  void lineEnd();
  void fill(int row, int left, int right);
  Cell cells_[kRows][kColumns];
  bool changed_[kRows][kColumns] = {};  // written since the last redraw
  bool dirty_ = false;                  // some cell or the cursor changed
  int left_ = 1, top_ = 1, right_ = kColumns, bottom_ = kRows;
  int x_ = 1, y_ = 1;  // cursor, window-relative
  int fg_ = kLightGrey, bg_ = kBlack;
  int bells_ = 0;
  bool attached_ = false;  // drawn on the terminal
  friend Screen& screen();
  friend bool drawn();
};

/// The screen of this process. On first use it attaches to the terminal when
/// standard output is one of at least 80 x 25 characters (a smaller one is
/// reported on standard error). Its first drawing clears the terminal, after
/// scrolling the text shown so far up into the terminal's history, so that the
/// screen stands alone from the terminal's top row. From then on typed keys are
/// not echoed; the terminal is restored, with the cursor below the drawn area,
/// at exit and on the ending signals, and around a suspension (Ctrl-Z), after
/// which, as after a resize, the terminal is cleared and the screen drawn again.
Screen& screen();

/// True when the screen is drawn on a terminal.
bool drawn();

/// One key read from standard input without echo.
struct Key {
  int code = 0;  ///< character code, or the code of an extended key
  bool extended =
      false;         ///< an extended key (arrows, function keys, Alt with a letter), read whole
  bool end = false;  ///< the end of the input: no key could be read
};

/// Reads one key. From a terminal: raw and without echo; an escape sequence, or
/// ESC with a letter (Alt with the letter), is one extended key with the PC's
/// scan code. When the screen is not drawn, the texts that changed on it since
/// the last key are first written on standard error (or the terminal), frames
/// left out, so that the question is seen.
/// From a pipe: every byte is a key of its own.
Key readKey();

/// Pauses for the milliseconds given, only when the screen is drawn.
void delay(int milliseconds);

/// Sounds a tone (the terminal's bell) for the milliseconds given, when drawn.
void beep(int hertz, int milliseconds);

}  // namespace ts
