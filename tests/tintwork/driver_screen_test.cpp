// The incompatible screen: the red framed message, the key, the copy behind
// the "restoring" box.
#include <gtest/gtest.h>

#include <string>

#include "driver_fixture.h"
#include "platform/textscreen/textscreen.h"
#include "tintwork/status.h"

namespace {

using twtest::Metafile;
using twtest::WorkFolder;

TEST_F(WorkFolder, IncompatibleScreenFramesTheMessageThenCopies) {
  const auto text = Metafile("Some other picture", {"P1"});
  start(text);
  tw::StatusDisplay status;
  state.display = &status;
  ts::Screen& screen = ts::screen();
  ts::Screen atKey;  // the screen as it stood when the key was read
  int keys = 0;
  tw::ShowIncompatible(state, [&] {
    atKey = screen;
    ++keys;
    return ts::Key{.code = 0, .extended = false, .end = true};
  });
  EXPECT_EQ(keys, 1);

  // The frame: yellow double lines on red, columns 16 to 65, rows 13 to 16.
  const struct {
    int column, row;
    uint8_t ch;
  } frame[] = {{16, 13, 201}, {17, 13, 205}, {64, 13, 205}, {65, 13, 187},
               {16, 14, 186}, {65, 15, 186}, {16, 16, 200}, {65, 16, 188}};
  for (const auto& f : frame) {
    const ts::Cell& cell = atKey.cell(f.column, f.row);
    EXPECT_EQ(cell.ch, f.ch) << f.column << "," << f.row;
    EXPECT_EQ(cell.fg, ts::kYellow);
    EXPECT_EQ(cell.bg, ts::kRed);
  }
  EXPECT_EQ(atKey.rowText(14).substr(15, 50),
            "\xBA  The currently selected file is not compatible \xBA");
  EXPECT_EQ(atKey.rowText(15).substr(18, 33), "for use with Kelvane Version 1.0.");
  EXPECT_EQ(atKey.cell(19, 14).fg, ts::kLightGrey);
  EXPECT_EQ(atKey.cell(19, 14).bg, ts::kRed);
  // The shadow, and the blue ground around it.
  EXPECT_EQ(atKey.cell(66, 17).bg, ts::kBlack);
  EXPECT_EQ(atKey.cell(67, 14).bg, ts::kBlack);
  EXPECT_EQ(atKey.cell(17, 17).bg, ts::kBlue);
  EXPECT_EQ(atKey.cell(2, 11).bg, ts::kBlue);
  EXPECT_EQ(atKey.cell(79, 21).bg, ts::kBlue);
  EXPECT_EQ(atKey.rowText(23).substr(26, 26), "Press any key to continue.");
  EXPECT_EQ(atKey.cell(27, 23).fg, ts::kBlack);
  EXPECT_EQ(atKey.cell(27, 23).bg, ts::kLightGrey);

  // After the key: a grey bar, the grey "restoring" box with its shadow.
  EXPECT_EQ(screen.rowText(23).substr(26, 34), std::string(34, ' '));
  EXPECT_EQ(screen.cell(27, 23).bg, ts::kLightGrey);
  EXPECT_EQ(screen.rowText(15).substr(27, 26), "restoring, please wait ...");
  EXPECT_EQ(screen.cell(28, 15).fg, ts::kBlack);
  EXPECT_EQ(screen.cell(13, 13).bg, ts::kLightGrey);
  EXPECT_EQ(screen.cell(70, 18).bg, ts::kBlack);
  // The count goes into a light grey on light grey window: nothing shows.
  EXPECT_EQ(screen.cell(60, 15).fg, ts::kLightGrey);
  EXPECT_EQ(screen.cell(60, 15).bg, ts::kLightGrey);

  EXPECT_EQ(state.pass1Count, static_cast<long>(text.size()));
  EXPECT_EQ(kt::lines(kt::readFile(tw::kOutputFile)), text);
  EXPECT_FALSE(kt::exists(tw::kInputFile));
}

}  // namespace
