// The incompatible screen: a refused metafile is copied back unchanged behind a
// framed message.
#include <string>

#include "platform/textscreen/textscreen.h"
#include "tintwork/driver.h"
#include "tintwork/lineio.h"
#include "tintwork/status.h"

namespace tw {

namespace {

// Code page 437 double-line frame characters.
constexpr char kTopLeft = '\xC9';
constexpr char kTopRight = '\xBB';
constexpr char kBottomLeft = '\xC8';
constexpr char kBottomRight = '\xBC';
constexpr char kHorizontal = '\xCD';
constexpr char kVertical = '\xBA';

// A frame 50 characters wide and 4 rows high, from the window's top-left corner.
void DrawFrame(ts::Screen& screen) {
  constexpr int kInner = 48;
  const std::string top = kTopLeft + std::string(kInner, kHorizontal) + kTopRight;
  const std::string side = kVertical + std::string(kInner, ' ') + kVertical;
  const std::string bottom = kBottomLeft + std::string(kInner, kHorizontal) + kBottomRight;
  const std::string rows[] = {top, side, side, bottom};
  int row = 1;
  for (const std::string& text : rows) {
    screen.gotoXY(1, row++);
    screen.write(text);
  }
}

}  // namespace

void ShowIncompatible(State& s) { ShowIncompatible(s, ts::readKey); }

void ShowIncompatible(State& s, const KeyReader& readKey) {
  ts::Screen& screen = ts::screen();
  ClearPanel({2, 11, 79, 21, ts::kBlue});
  ClearPanel({18, 14, 67, 17, ts::kBlack});  // shadow of the box
  ClearPanel({16, 13, 65, 16, ts::kRed});
  screen.textColor(ts::kYellow);
  screen.window(16, 13, 65, 17);
  DrawFrame(screen);
  screen.textColor(ts::kLightGrey);
  screen.gotoXY(4, 2);
  screen.write("The currently selected file is not compatible");
  screen.gotoXY(4, 3);
  screen.write("for use with Kelvane Version 1.0.");

  screen.window(27, 23, 60, 23);
  screen.textColor(ts::kBlack);
  screen.textBackground(ts::kLightGrey);
  screen.write("Press any key to continue.");
  screen.present(true);
  readKey();  // at the end of the input the copy goes ahead

  screen.clear();
  ClearPanel({15, 14, 71, 18, ts::kBlack});
  ClearPanel({13, 13, 69, 17, ts::kLightGrey});
  screen.gotoXY(16, 3);
  screen.textColor(ts::kBlack);
  screen.write("restoring, please wait ...");
  // The copy counts into a tiny window, light grey on light grey: nothing shows.
  screen.textColor(ts::kLightGrey);
  screen.textBackground(ts::kLightGrey);
  screen.window(60, 15, 61, 15);
  screen.present(true);

  CopyRemainingLines(s);
  FinishWorkFiles(s);
}

}  // namespace tw
