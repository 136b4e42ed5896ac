// The line primitives: counting, the progress they show, code-line search.
#include "tintwork/lineio.h"

#include <gtest/gtest.h>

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

TEST(HasCode, FindsTheCodeLineTextAnywhere) {
  EXPECT_TRUE(tw::HasCode(".code 102\t\t\t# Metafile Description", 102));
  EXPECT_TRUE(tw::HasCode("x .code 102", 102));
  EXPECT_TRUE(tw::HasCode(".code   4", 4));
  EXPECT_FALSE(tw::HasCode(".code 4", 4));
  EXPECT_FALSE(tw::HasCode(".code  102", 102));
}

}  // namespace
