// The line primitives: counting, the progress they show, code-line search.
#include "tintwork/lineio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "driver_fixture.h"

namespace {

using twtest::WorkFolder;

TEST_F(WorkFolder, PercentComparesBothPassesAndMayPassHundred) {
  start({"a", "b", "c", "d"}, 2);
  state.pass1Count = 2;
  tw::CopyRemainingLines(state);
  EXPECT_EQ(display.percents, (std::vector<long>{50, 100, 150, 200}));
  EXPECT_EQ(state.percent, 200);
}

TEST_F(WorkFolder, PercentIsTruncatedAndCountsAreWide) {
  start({"a"}, 2);
  state.pass1Count = 40000;  // more lines than a 16-bit counter holds
  state.pass2Count = 39999;
  tw::CountLine(state);
  EXPECT_EQ(state.percent, 100);
  state.pass2Count = 13332;
  tw::ShowProgress(state);
  EXPECT_EQ(state.percent, 33);
}

// The percent follows the floating-point quotient line by line, however many
// lines are counted and after the count starts again (line art does).
TEST_F(WorkFolder, PercentIsTheTruncatedQuotientOnEveryLine) {
  start({"a"}, 2);
  for (long lines : {1L, 3L, 7L, 29L, 100L, 299L, 1000L, 40000L, 65537L}) {
    state.pass1Count = lines;
    for (int round = 0; round < 2; ++round) {
      state.pass2Count = 0;
      for (long n = 1; n <= 3 * lines; ++n) {
        tw::CountLine(state);
        const long expected =
            static_cast<long>(static_cast<double>(n) / static_cast<double>(lines) * 100.0);
        ASSERT_EQ(state.percent, expected) << n << " of " << lines;
      }
    }
  }
  // Shown only when it changes.
  for (size_t i = 1; i < display.percents.size(); ++i) {
    EXPECT_NE(display.percents[i], display.percents[i - 1]);
  }
}

// Lines counted many at a time show what counting them one by one shows.
TEST_F(WorkFolder, CountingManyLinesShowsWhatCountingEachShows) {
  start({"a"}, 2);
  for (long lines : {0L, 1L, 3L, 7L, 29L, 100L, 299L, 40000L}) {
    for (long chunk : {1L, 2L, 5L, 64L, 1000L}) {
      twtest::RecordingDisplay single, many;
      state.pass1Count = lines;
      state.pass2Count = state.percent = 0;
      state.display = &single;
      for (long n = 0; n < 3 * lines + 5; ++n) tw::CountLine(state);
      const long percent = state.percent;
      state.pass2Count = state.percent = 0;
      state.display = &many;
      for (long n = 0; n < 3 * lines + 5; n += chunk) {
        tw::CountLines(state, std::min(chunk, 3 * lines + 5 - n));
      }
      EXPECT_EQ(state.pass2Count, 3 * lines + 5) << lines << " by " << chunk;
      EXPECT_EQ(state.percent, percent) << lines << " by " << chunk;
      EXPECT_EQ(many.percents, single.percents) << lines << " by " << chunk;
    }
  }
}

TEST(TrimLeadingBlanks, KeepsTheRestAndStaysInsideTheText) {
  for (const std::string_view text : {"  5\t", "5", "", "   ", " a b "}) {
    const std::string_view trimmed = tw::TrimLeadingBlanks(text);
    EXPECT_EQ(trimmed, text.substr(std::min(text.find_first_not_of(' '), text.size())));
    // A view into the text itself, empty ones too: they are copied from.
    EXPECT_EQ(trimmed.data() + trimmed.size(), text.data() + text.size());
  }
}

TEST(HasCode, FindsTheCodeLineTextAnywhere) {
  EXPECT_TRUE(tw::HasCode(".code 102\t\t\t# Metafile Description", 102));
  EXPECT_TRUE(tw::HasCode("x .code 102", 102));
  EXPECT_TRUE(tw::HasCode(".code   4", 4));
  EXPECT_FALSE(tw::HasCode(".code 4", 4));
  EXPECT_FALSE(tw::HasCode(".code  102", 102));
}

}  // namespace
