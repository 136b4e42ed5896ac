// Progress on row 8 of the status window.
#include "tintwork/status.h"

#include "platform/textscreen/textscreen.h"

namespace tw {

namespace {
constexpr int kRow = 8;
constexpr int kCountColumn = 41;
constexpr int kPercentColumn = 28;
constexpr int kWordColumn = 31;
constexpr int kPercentWidth = 3;
constexpr std::string_view kCompleteWord = "% complete";
}  // namespace

void StatusDisplay::showCount(long count) {
  ts::Screen& screen = ts::screen();
  screen.gotoXY(kCountColumn, kRow);
  screen.writeNumber(count);
}

void StatusDisplay::showPercent(long percent) {
  ts::Screen& screen = ts::screen();
  screen.gotoXY(kPercentColumn, kRow);
  screen.writeNumber(percent, kPercentWidth);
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
