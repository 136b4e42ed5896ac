// Progress on row 8 of the status window.
#include "tintwork/status.h"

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

// True when the window shows `text` at the column and row already, in the
// current colours: the percent changes a hundred times in a pass of a million
// lines, so most turns need not write it again.
bool Shows(const ts::Screen& screen, int column, int row, std::string_view text) {
  const int x = screen.windowLeft() + column - 1, y = screen.windowTop() + row - 1;
  if (x + static_cast<int>(text.size()) - 1 > ts::kColumns || y > ts::kRows) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    const ts::Cell& c = screen.cell(x + static_cast<int>(i), y);
    if (c.ch != static_cast<uint8_t>(text[i]) || c.fg != screen.foreground() ||
        c.bg != screen.background()) {
      return false;
    }
  }
  return true;
}
}  // namespace

void StatusDisplay::showCount(long count) {
  ts::Screen& screen = ts::screen();
  screen.gotoXY(kCountColumn, kRow);
  screen.writeNumber(count);
}

void StatusDisplay::showPercent(long percent) {
  ts::Screen& screen = ts::screen();
  std::string text = std::to_string(percent);
  if (text.size() < kPercentWidth) text.insert(0, kPercentWidth - text.size(), ' ');
  screen.gotoXY(kPercentColumn, kRow);
  if (!Shows(screen, kPercentColumn, kRow, text)) screen.write(text);
  screen.gotoXY(kPercentColumn, kRow);
}

void ShowPercentComplete(long percent) {
  ts::Screen& screen = ts::screen();
  screen.gotoXY(kPercentColumn, kRow);
  screen.writeNumber(percent, kPercentWidth);
  screen.write(kCompleteWord);
  screen.gotoXY(kPercentColumn, kRow);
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
