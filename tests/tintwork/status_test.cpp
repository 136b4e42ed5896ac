// The progress on row 8 of the status window: the count, sampled, and the
// percent with the cursor in front of it.
#include "tintwork/status.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/textscreen/textscreen.h"

namespace {

// Row 8 of the status window (columns 7 to 73, rows 12 to 19) is screen row 19.
std::string StatusRow() { return ts::screen().rowText(19).substr(6, 67); }

void StatusWindow() {
  ts::Screen& screen = ts::screen();
  screen = ts::Screen{};
  screen.window(7, 12, 73, 19);
  screen.textColor(ts::kBlack);
  screen.textBackground(ts::kLightGrey);
}

TEST(StatusDisplay, CountIsWrittenForTheFirstLineAndEvery256th) {
  StatusWindow();
  tw::StatusDisplay status;
  status.showCount(1);
  EXPECT_EQ(StatusRow().substr(40, 4), "1   ");
  for (long n = 2; n <= 256; ++n) status.showCount(n);
  EXPECT_EQ(StatusRow().substr(40, 4), "1   ");
  status.showCount(257);
  EXPECT_EQ(StatusRow().substr(40, 4), "257 ");
  EXPECT_EQ(ts::screen().cell(47, 19).fg, ts::kBlack);
  EXPECT_EQ(ts::screen().cell(47, 19).bg, ts::kLightGrey);
}

TEST(StatusDisplay, PercentRightAlignedWithTheCursorInFront) {
  StatusWindow();
  tw::ShowPercentComplete(0);
  EXPECT_EQ(StatusRow().substr(27, 13), "  0% complete");
  tw::StatusDisplay status;
  status.showPercent(7);
  status.showPercent(42);
  EXPECT_EQ(StatusRow().substr(27, 13), " 42% complete");
  EXPECT_EQ(ts::screen().whereX(), 28);
  EXPECT_EQ(ts::screen().whereY(), 8);
  status.showPercent(150);
  EXPECT_EQ(StatusRow().substr(27, 13), "150% complete");
  EXPECT_EQ(ts::screen().whereX(), 28);
}

}  // namespace
