// Progress on row 8 of the status window (the pass-1 line count and the percent
// complete of pass 2), and the cleared panels the screens are built from.
#pragma once

#include <functional>

#include "platform/textscreen/textscreen.h"
#include "tintwork/lineio.h"
#include "tintwork/state.h"

namespace tw {

/// Shows progress in the current window of the text screen, at the positions of
/// the status window. Positions outside a smaller window are ignored.
class StatusDisplay final : public ProgressDisplay {
 public:
  /// The count, without padding, at column 41, row 8; written for the first
  /// line and every 256th (the terminal shows a sample of them anyway).
  void showCount(long count) override;
  /// showCount for each count from `first` to `last`, only the sampled ones drawn.
  void showCounts(long first, long last) override;
  /// The percent in 3 columns at column 28, row 8; cursor back to column 28.
  void showPercent(long percent) override;

 private:
  /// Writes the count at column 41, row 8.
  void drawCount(long count);
  static constexpr long kCountEvery = 256;
  ts::Screen& screen_ = ts::screen();
  long countCalls_ = 0;
};

/// At column 28, row 8: the percent in 3 columns and "% complete"; cursor back
/// to column 28, row 8.
void ShowPercentComplete(long percent);

/// At column 31, row 8: "% complete".
void ShowCompleteWord();

/// Where the keys a screen waits for come from: ts::readKey, or a test's keys.
using KeyReader = std::function<ts::Key()>;

/// A window of the screen (screen columns and rows) and the background it is
/// cleared in.
struct Panel {
  int left, top, right, bottom, background;
};

/// Makes the panel the current window and clears it in its background.
void ClearPanel(const Panel& panel);

}  // namespace tw
