// Progress on row 8 of the status window.
#include "tintwork/status.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string>

#include "platform/textscreen/textscreen.h"

namespace tw {

namespace {
constexpr int kRow = 8;
constexpr int kCountColumn = 41;
constexpr int kPercentColumn = 28;
constexpr int kWordColumn = 31;
constexpr int kPercentWidth = 3;
constexpr std::string_view kCompleteWord = "% complete";

// How many leading characters of `text` the window shows already at the column
// and row, in the current colours. The count and the percent are shown once
// per line read; mostly only their last digit changes, or nothing.
size_t Shown(const ts::Screen& screen, int column, int row, std::string_view text) {
  const int x = screen.windowLeft() + column - 1, y = screen.windowTop() + row - 1;
  if (y > ts::kRows) return 0;
  const int fg = screen.foreground(), bg = screen.background();
  size_t i = 0;
  for (; i < text.size() && x + static_cast<int>(i) <= ts::kColumns; ++i) {
    const ts::Cell& c = screen.cell(x + static_cast<int>(i), y);
    if (c.ch != static_cast<uint8_t>(text[i]) || c.fg != fg || c.bg != bg) break;
  }
  return i;
}

// The number as text, right-aligned in `width` columns.
std::string_view Digits(long value, int width, char (&buffer)[24]) {
  char* end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  auto n = static_cast<int>(end - buffer);
  if (n < width) {
    std::memmove(buffer + (width - n), buffer, static_cast<size_t>(n));
    std::memset(buffer, ' ', static_cast<size_t>(width - n));
    n = width;
  }
  return {buffer, static_cast<size_t>(n)};
}
}  // namespace

void StatusDisplay::showCount(long count) {
  // The terminal is drawn at most every few tens of milliseconds, thousands of
  // lines apart: the count is written for the first line and every 256th.
  if (countCalls_++ % kCountEvery == 0) drawCount(count);
}

void StatusDisplay::showCounts(long first, long last) {
  // The call for `first` would be number countCalls_; every 256th is drawn.
  const long untilDrawn = (kCountEvery - countCalls_ % kCountEvery) % kCountEvery;
  for (long count = first + untilDrawn; count <= last; count += kCountEvery) drawCount(count);
  if (last >= first) countCalls_ += last - first + 1;
}

void StatusDisplay::drawCount(long count) {
  ts::Screen& screen = screen_;
  char buffer[24];
  const std::string_view text = Digits(count, 0, buffer);
  const size_t same = Shown(screen, kCountColumn, kRow, text);
  screen.gotoXY(kCountColumn + static_cast<int>(same), kRow);
  if (same < text.size()) screen.write(text.substr(same));
}

void StatusDisplay::showPercent(long percent) {
  ts::Screen& screen = screen_;
  char buffer[24];
  const std::string_view text = Digits(percent, kPercentWidth, buffer);
  const size_t same = Shown(screen, kPercentColumn, kRow, text);
  if (same < text.size()) {
    screen.gotoXY(kPercentColumn + static_cast<int>(same), kRow);
    screen.write(text.substr(same));
  }
  screen.gotoXY(kPercentColumn, kRow);
  // The write may have been drawn with the cursor behind the digits; the
  // screen as drawn keeps the cursor in front of them.
  if (same < text.size()) screen.present(true);
}

void ShowPercentComplete(long percent) {
  ts::Screen& screen = ts::screen();
  screen.gotoXY(kPercentColumn, kRow);
  screen.writeNumber(percent, kPercentWidth);
  screen.write(kCompleteWord);
  screen.gotoXY(kPercentColumn, kRow);
  screen.present(true);
}

void ClearPanel(const Panel& p) {
  ts::Screen& screen = ts::screen();
  screen.window(p.left, p.top, p.right, p.bottom);
  screen.textBackground(p.background);
  screen.clear();
}

void ShowCompleteWord() {
  ts::Screen& screen = ts::screen();
  screen.gotoXY(kWordColumn, kRow);
  screen.write(kCompleteWord);
}

}  // namespace tw
