// The progress on row 8 of the status window: the count, sampled, and the
// percent with the cursor in front of it.
#include "tintwork/status.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

// Counts shown many at a time leave the row and the cursor as one by one.
TEST(StatusDisplay, CountsShownManyAtATimeAsOneByOne) {
  const long chunks[] = {1, 255, 1, 300, 2, 700, 256, 1000, 3};
  std::vector<std::string> single, many;
  StatusWindow();
  tw::StatusDisplay one;
  long count = 0;
  for (long chunk : chunks) {
    for (long i = 0; i < chunk; ++i) one.showCount(++count);
    single.push_back(StatusRow() + std::to_string(ts::screen().whereX()));
  }
  StatusWindow();
  tw::StatusDisplay all;
  count = 0;
  for (long chunk : chunks) {
    all.showCounts(count + 1, count + chunk);
    count += chunk;
    many.push_back(StatusRow() + std::to_string(ts::screen().whereX()));
  }
  EXPECT_EQ(many, single);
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
