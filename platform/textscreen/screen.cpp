// The screen model: cells, window, cursor and colours.
#include <string>

#include "platform/textscreen/terminal.h"
#include "platform/textscreen/textscreen.h"

namespace ts {

Screen::Screen() = default;

void Screen::window(int left, int top, int right, int bottom) {
  // These checks keep the window inside cells_, which put() and fill() index without checks of
  // their own.
  if (left < 1 || top < 1 || right > kColumns || bottom > kRows || left > right || top > bottom)
    return;
  left_ = left;
  top_ = top;
  right_ = right;
  bottom_ = bottom;
  x_ = 1;
  y_ = 1;
  dirty_ = true;
}

// The mask keeps the number in 0 to 15: 17 becomes 1.
void Screen::textColor(int colour) { fg_ = colour & 15; }

void Screen::textBackground(int colour) { bg_ = colour & 15; }

// Takes screen coordinates, both ends included, and marks even cells that were blank before;
// drawCells() skips those the terminal already shows.
void Screen::fill(int row, int left, int right) {
  for (int column = left; column <= right; ++column) {
    cells_[row - 1][column - 1] = Cell{' ', static_cast<uint8_t>(fg_), static_cast<uint8_t>(bg_)};
    changed_[row - 1][column - 1] = true;
  }
  dirty_ = true;
}

void Screen::clear() {
  for (int row = top_; row <= bottom_; ++row) fill(row, left_, right_);
  x_ = 1;
  y_ = 1;
  present();
}

void Screen::gotoXY(int column, int row) {
  // The limits are the window's size: with columns 11 to 20, column may be 1 to 10.
  if (column < 1 || row < 1 || column > right_ - left_ + 1 || row > bottom_ - top_ + 1) return;
  x_ = column;
  y_ = row;
  dirty_ = true;
}

int Screen::whereX() const { return x_; }

int Screen::whereY() const { return y_; }

// Start of the next row; on the last row the window scrolls up one row.
void Screen::lineEnd() {
  x_ = 1;
  if (y_ < bottom_ - top_ + 1) {
    ++y_;
    dirty_ = true;
    return;
  }
  // Rows count from 1, so cells_[row] is the row below; going downwards copies each row before it
  // is overwritten.
  for (int row = top_; row < bottom_; ++row) {
    for (int column = left_; column <= right_; ++column) {
      cells_[row - 1][column - 1] = cells_[row][column - 1];
      changed_[row - 1][column - 1] = true;
    }
  }
  // Also sets dirty_, which covers the rows just moved.
  fill(bottom_, left_, right_);
}

void Screen::put(uint8_t ch) {
  switch (ch) {
    case 7:
      ++bells_;
      if (attached_) detail::ringBell();
      return;
    case '\n':
      lineEnd();
      return;
    case '\r':
      x_ = 1;
      dirty_ = true;
      return;
    case '\b':
      if (x_ > 1) --x_;
      dirty_ = true;
      return;
    default:
      break;
  }
  // Window to screen coordinates: left_ 11 and x_ 3 give column 13.
  int column = left_ + x_ - 1, row = top_ + y_ - 1;
  cells_[row - 1][column - 1] = Cell{ch, static_cast<uint8_t>(fg_), static_cast<uint8_t>(bg_)};
  changed_[row - 1][column - 1] = true;
  dirty_ = true;
  // Wraps at once, so the cursor never rests past the right edge.
  if (++x_ > right_ - left_ + 1) lineEnd();
}

void Screen::write(std::string_view text) {
  for (char c : text) put(static_cast<uint8_t>(c));
  present();
}

void Screen::writeField(std::string_view text, int width) {
  // The cast makes the difference signed: a text longer than the field gives a negative pad and is
  // written whole, without blanks.
  int pad = width - static_cast<int>(text.size());
  for (int i = 0; i < pad; ++i) put(' ');
  write(text);
}

void Screen::writeNumber(long value, int width) { writeField(std::to_string(value), width); }

void Screen::newLines(int count) {
  for (int i = 0; i < count; ++i) put('\n');
  present();
}

const Cell& Screen::cell(int column, int row) const { return cells_[row - 1][column - 1]; }

std::string Screen::rowText(int row) const {
  std::string text;
  for (const Cell& c : cells_[row - 1]) text.push_back(static_cast<char>(c.ch));
  return text;
}

int Screen::bells() const { return bells_; }

void Screen::present(bool force) {
  // A wanted redraw passes even when nothing changed in the model. If drawCells() declines because
  // of its throttle, dirty_ stays set and a later call draws the change.
  if (!attached_ || (!dirty_ && !detail::redrawWanted())) return;
  if (detail::drawCells(cells_, changed_, left_ + x_ - 1, top_ + y_ - 1, force)) dirty_ = false;
}

Screen& screen() {
  // Attached after construction, so that the exit handler runs while it lives.
  static Screen instance;
  static const bool attached = instance.attached_ = detail::attachTerminal();
  (void)attached;
  return instance;
}

bool drawn() { return screen().attached_; }

}  // namespace ts
