// The command-line argument and the dispatch tables.
#include "tintwork/tables.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tintwork/driver.h"
#include "tintwork/tag.h"

namespace {

// Checks how the command-line argument splits into a target code and a label, and which procedure
// each pass finds for a key. FindDispatch compares keys as exact texts and returns a null pointer
// for an unknown one, so the two key styles, "2" for sources and "02" for targets, cannot be
// interchanged.
struct ArgumentCase {
  std::string argument;
  std::string code;
  std::string label;
  friend void PrintTo(const ArgumentCase& c, std::ostream* os) { *os << c.argument; }
};

class ParseTargetTest : public ::testing::TestWithParam<ArgumentCase> {};

TEST_P(ParseTargetTest, SplitsCodeAndLabel) {
  const tw::TargetArgument t = tw::ParseTarget(GetParam().argument);
  EXPECT_EQ(t.code, GetParam().code);
  EXPECT_EQ(t.label, GetParam().label);
}

// A leading capital Z always gives the code ZTK, and the label starts at the fourth character:
// "Zabcd" leaves "cd", and "ZX" is too short to leave any label. Lower-case "ztk" is kept as it
// stands.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseTargetTest,
    ::testing::Values(ArgumentCase{"04", "04", ""}, ArgumentCase{"ZTK", "ZTK", ""},
                      ArgumentCase{"ZTKFLOWERS.CGM", "ZTK", "FLOWERS.CGM"},
                      ArgumentCase{"ZX", "ZTK", ""}, ArgumentCase{"Zabcd", "ZTK", "cd"},
                      ArgumentCase{"ztk", "ztk", ""}, ArgumentCase{"", "", ""}));

TEST(Tables, PassOneKeysAreSourceNumbers) {
  const auto table = tw::Pass1Table();
  ASSERT_EQ(table.size(), 15u);
  // Entry i holds the number i + 1 without a leading zero, which is why "02" is not found below.
  for (size_t i = 0; i < table.size(); ++i) EXPECT_EQ(table[i].key, std::to_string(i + 1));
  EXPECT_EQ(tw::FindDispatch(table, "2")->procedure, &tw::CopyAndTag);
  EXPECT_EQ(tw::FindDispatch(table, "15")->procedure, &tw::CopyAndTag);
  EXPECT_EQ(tw::FindDispatch(table, "02"), nullptr);
  EXPECT_EQ(tw::FindDispatch(table, "UNKNOWN"), nullptr);
}

TEST(Tables, PassTwoKeysAreTargetCodes) {
  const auto table = tw::Pass2Table();
  // Fifteen two-digit codes and ZTK make the sixteen entries.
  ASSERT_EQ(table.size(), 16u);
  for (const char* key :
       {"01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11", "12", "13", "14", "15"}) {
    EXPECT_NE(tw::FindDispatch(table, key), nullptr) << key;
  }
  EXPECT_EQ(tw::FindDispatch(table, "02")->procedure, &tw::CopyAndTag);
  EXPECT_EQ(tw::FindDispatch(table, "15")->procedure, &tw::CopyAndTag);
  EXPECT_NE(tw::FindDispatch(table, "ZTK")->procedure, nullptr);
  EXPECT_EQ(tw::FindDispatch(table, "16"), nullptr);
  EXPECT_EQ(tw::FindDispatch(table, "2"), nullptr);
  EXPECT_EQ(tw::FindDispatch(table, ""), nullptr);
}

}  // namespace
