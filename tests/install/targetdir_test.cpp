// Editing the target directory in its field.
#include <gtest/gtest.h>

#include <string>

#include "fixture.h"

namespace {

struct EditCase {
  std::string keys;
  std::string target;
};

void PrintTo(const EditCase& c, std::ostream* os) { *os << testing::PrintToString(c.keys); }

class EditTarget : public it::InstallTest, public testing::WithParamInterface<EditCase> {};

// The field as the prompt leaves it: column 27 of the work window's last row.
TEST_P(EditTarget, GivesTheTargetAndShowsItInTheBlueField) {
  install::Installer in = installer(GetParam().keys);
  screen.window(10, 12, 70, 15);
  screen.gotoXY(1, 4);
  screen.write("  Enter target directory: ");
  editTargetDir(in);
  const std::string& target = GetParam().target;
  EXPECT_EQ(in.targetDir, target);
  EXPECT_EQ(screen.rowText(15).substr(35, 32), target + std::string(32 - target.size(), ' '));
  EXPECT_EQ(screen.cell(36, 15).bg, ts::kBlue);
  EXPECT_EQ(screen.cell(67, 15).bg, ts::kBlue);
  EXPECT_EQ(screen.cell(68, 15).bg, ts::kBlack);
  EXPECT_EQ(screen.whereX(), 27 + static_cast<int>(target.size()));
}

const std::string kBackspaces(12, '\b');

INSTANTIATE_TEST_SUITE_P(
    InstallTest, EditTarget,
    testing::Values(EditCase{"\r", "C:\\KELVANEX"},  // Enter accepts the default
                    EditCase{"", "C:\\KELVANEX"},    // so does the end of the input
                    EditCase{"\\sub\r", "C:\\KELVANEX\\SUB"},
                    EditCase{"\\sUb", "C:\\KELVANEX\\SUB"},
                    EditCase{"\x1b *?|\"+,/;<=>[]\t\x0f" + std::string(1, '\0') + "\r",
                             "C:\\KELVANEX"},  // ignored keys; Esc does not end
                    EditCase{"\b\b\r", "C:\\KELVAN"},
                    EditCase{kBackspaces + "\r", ""},  // Backspace on an empty field
                    EditCase{kBackspaces + "d:\\x\r", "D:\\X"},
                    EditCase{std::string(21, 'a') + "bc\r", "C:\\KELVANEX" + std::string(21, 'A')},
                    EditCase{std::string(21, 'a') + "\bz\r",
                             "C:\\KELVANEX" + std::string(20, 'A') + "Z"},
                    EditCase{"\r\\sub", "C:\\KELVANEX"}));  // Enter ends at once

using it::InstallTest;

TEST_F(InstallTest, ExtendedKeyIsTakenAsItsSecondCode) {
  install::Installer in = installer("");
  std::vector<ts::Key> keys = {{75, true, false}, {0, true, false}, {13, false, false}};
  size_t next = 0;
  in.console.readKey = [&] { return keys[next++]; };
  editTargetDir(in);
  EXPECT_EQ(in.targetDir, "C:\\KELVANEXK");  // Left arrow: 0, then 75 ("K")
}

}  // namespace
