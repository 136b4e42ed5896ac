// The screen model: windows, wrapping, scrolling, clipping, fields and the bell.
#include <gtest/gtest.h>

#include <string>

#include "platform/textscreen/textscreen.h"

namespace {

// The characters of one screen row between two columns.
std::string span(const ts::Screen& s, int row, int left, int right) {
  // Columns count from 1 and both ends are included, while the row's string counts from 0: columns
  // 4 to 9 become substr(3, 6). A left of 0 would wrap to a huge offset and make substr throw.
  return s.rowText(row).substr(left - 1, right - left + 1);
}

TEST(Screen, StartsBlankInLightGreyOnBlackWithTheWholeScreenAsWindow) {
  ts::Screen s;
  EXPECT_EQ(s.rowText(1), std::string(80, ' '));
  // Screen coordinates start at 1, so this is the bottom right corner.
  EXPECT_EQ(s.cell(80, 25), (ts::Cell{' ', ts::kLightGrey, ts::kBlack}));
  EXPECT_EQ(s.whereX(), 1);
  EXPECT_EQ(s.whereY(), 1);
}

TEST(Screen, WritesAtTheCursorInTheCurrentColours) {
  ts::Screen s;
  s.window(10, 5, 20, 8);
  s.textColor(ts::kYellow);
  s.textBackground(ts::kRed);
  s.gotoXY(3, 2);
  s.write("ab");
  // Cursor positions count from the window's corner: column 3, row 2 of a window starting at 10, 5
  // is screen column 10 + 3 - 1 = 12 and row 5 + 2 - 1 = 6.
  EXPECT_EQ(s.cell(12, 6), (ts::Cell{'a', ts::kYellow, ts::kRed}));
  EXPECT_EQ(s.cell(13, 6).ch, 'b');
  // The cursor is reported in window coordinates too: column 3 plus two characters written gives
  // 5.
  EXPECT_EQ(s.whereX(), 5);
  EXPECT_EQ(s.whereY(), 2);
}

TEST(Screen, ForegroundAndBackgroundChangeIndependently) {
  ts::Screen s;
  s.textBackground(ts::kBlue);
  s.textColor(ts::kWhite);
  // The second background change comes after the foreground was set, so white has to survive it.
  s.textBackground(ts::kRed);
  s.write("x");
  EXPECT_EQ(s.cell(1, 1), (ts::Cell{'x', ts::kWhite, ts::kRed}));
}

TEST(Screen, TextPastTheRightEdgeContinuesOnTheNextRow) {
  ts::Screen s;
  s.window(5, 2, 8, 4);
  s.write("abcdef");
  // The window is four columns wide, so "abcd" fills its first row. The span takes one more column
  // on either side, which would show text spilling out of the window.
  EXPECT_EQ(span(s, 2, 4, 9), " abcd ");
  EXPECT_EQ(span(s, 3, 4, 9), " ef   ");
  EXPECT_EQ(s.whereX(), 3);
  EXPECT_EQ(s.whereY(), 2);
}

TEST(Screen, LineEndGoesToTheStartOfTheNextRow) {
  ts::Screen s;
  s.window(5, 2, 20, 4);
  s.write("ab\ncd");
  EXPECT_EQ(span(s, 2, 5, 6), "ab");
  EXPECT_EQ(span(s, 3, 5, 6), "cd");
  // The carriage return goes to column 1 of the same row, where X replaces c. The backspace only
  // moves the cursor back, so Y replaces X and d is left as it was.
  s.write("\rX\bY");
  EXPECT_EQ(span(s, 3, 5, 6), "Yd");
}

TEST(Screen, LineEndOnTheLastRowScrollsTheWindowInTheCurrentBackground) {
  ts::Screen s;
  s.write("outside");
  s.window(3, 2, 6, 3);
  s.write("one\ntwo");
  // Set only after both lines are written, so blue in row 3 can come only from the blank row that
  // the scroll brings in.
  s.textBackground(ts::kBlue);
  s.newLines(1);
  EXPECT_EQ(span(s, 2, 3, 6), "two ");
  EXPECT_EQ(span(s, 3, 3, 6), "    ");
  EXPECT_EQ(s.cell(3, 3).bg, ts::kBlue);
  EXPECT_EQ(s.cell(7, 3).bg, ts::kBlack);  // right of the window: untouched
  EXPECT_EQ(span(s, 1, 1, 7), "outside");  // above the window: untouched
  // The cursor was already on the window's last row; the scroll moves the text up and the cursor
  // stays on that row.
  EXPECT_EQ(s.whereY(), 2);
}

TEST(Screen, CharacterInTheBottomRightCornerScrollsTheWindow) {
  ts::Screen s;
  s.window(1, 1, 3, 2);
  // Six characters fill the 3 by 2 window exactly. The wrap happens as soon as f is placed, not
  // when a next character arrives, so "abc" is already gone and the last row blank.
  s.write("abcdef");
  EXPECT_EQ(span(s, 1, 1, 3), "def");
  EXPECT_EQ(span(s, 2, 1, 3), "   ");
  EXPECT_EQ(s.whereX(), 1);
  EXPECT_EQ(s.whereY(), 2);
}

TEST(Screen, WholeScreenRowOf79CharactersDoesNotScroll) {
  ts::Screen s;
  s.gotoXY(1, 25);
  // One character short of a full row. An 80th would land in the bottom right corner and scroll
  // the whole screen, so a caller drawing the last row has to stop at 79.
  s.write(std::string(79, '\xDB'));
  EXPECT_EQ(s.rowText(25), std::string(79, '\xDB') + " ");
  EXPECT_EQ(s.whereX(), 80);
  EXPECT_EQ(s.whereY(), 25);
}

TEST(Screen, SettingAWindowPutsTheCursorAtItsTopLeft) {
  ts::Screen s;
  // Moves the cursor off the home position first; otherwise the two checks for 1 would hold even
  // if the window call left the cursor alone.
  s.gotoXY(7, 7);
  s.window(10, 11, 70, 15);
  EXPECT_EQ(s.whereX(), 1);
  EXPECT_EQ(s.whereY(), 1);
  s.write("W");
  EXPECT_EQ(s.cell(10, 11).ch, 'W');
}

// Screen columns and rows counted from 1, with right and bottom belonging to the window.
struct WindowCase {
  int left, top, right, bottom;
};

// GoogleTest finds this by argument-dependent lookup and prints the case with it, rather than as
// raw bytes.
void PrintTo(const WindowCase& w, std::ostream* os) {
  *os << w.left << "," << w.top << "-" << w.right << "," << w.bottom;
}

class InvalidWindow : public testing::TestWithParam<WindowCase> {};

// A valid window and a cursor away from its corner are set first, so a refused call must leave
// both alone: the old bounds stay and the cursor is not sent home.
TEST_P(InvalidWindow, IsIgnored) {
  ts::Screen s;
  s.window(2, 3, 40, 10);
  s.gotoXY(4, 5);
  const auto& w = GetParam();
  s.window(w.left, w.top, w.right, w.bottom);
  EXPECT_EQ(s.windowLeft(), 2);
  EXPECT_EQ(s.windowBottom(), 10);
  EXPECT_EQ(s.whereX(), 4);
  EXPECT_EQ(s.whereY(), 5);
}

// The first four cases put one bound each just off the 80 by 25 screen; the last two have right
// before left and bottom above top.
INSTANTIATE_TEST_SUITE_P(Screen, InvalidWindow,
                         testing::Values(WindowCase{0, 1, 80, 25}, WindowCase{1, 0, 80, 25},
                                         WindowCase{1, 1, 81, 25}, WindowCase{1, 1, 80, 26},
                                         WindowCase{10, 1, 9, 25}, WindowCase{1, 10, 80, 9}));

// A position in window coordinates, and whether gotoXY is expected to move there.
struct CursorCase {
  int column, row;
  bool taken;
};

void PrintTo(const CursorCase& c, std::ostream* os) { *os << c.column << "," << c.row; }

class CursorInWindow : public testing::TestWithParam<CursorCase> {};

TEST_P(CursorInWindow, PositionOutsideTheWindowIsIgnored) {
  ts::Screen s;
  s.window(10, 12, 70, 15);  // 61 columns, 4 rows
  // A known position to fall back to. No case uses 2, 2 itself, so a refused move can be told from
  // one that was taken.
  s.gotoXY(2, 2);
  const auto& c = GetParam();
  s.gotoXY(c.column, c.row);
  EXPECT_EQ(s.whereX(), c.taken ? c.column : 2);
  EXPECT_EQ(s.whereY(), c.taken ? c.row : 2);
}

// 61, 4 is the last position inside the window. Column 62 and row 5 are one past it although still
// on the screen, which shows that the window is the limit; an outside position is dropped whole,
// not clamped.
INSTANTIATE_TEST_SUITE_P(Screen, CursorInWindow,
                         testing::Values(CursorCase{1, 1, true}, CursorCase{61, 4, true},
                                         CursorCase{62, 1, false}, CursorCase{1, 5, false},
                                         CursorCase{1, 6, false}, CursorCase{0, 1, false},
                                         CursorCase{1, 0, false}));

TEST(Screen, ClearFillsTheWindowWithBlanksInTheBackgroundAndHomesTheCursor) {
  ts::Screen s;
  // Three full rows of x surround the one-row window, so anything cleared outside it would show.
  s.write(std::string(80 * 3, 'x'));
  s.window(3, 2, 5, 2);
  s.gotoXY(2, 1);
  s.textBackground(ts::kRed);
  s.clear();
  // Only columns 3 to 5 turn blank. Columns 4 and 6 are then checked for colour, one inside the
  // window and one just right of it.
  EXPECT_EQ(span(s, 2, 1, 7), "xx   xx");
  EXPECT_EQ(s.cell(4, 2).bg, ts::kRed);
  EXPECT_EQ(s.cell(6, 2).bg, ts::kBlack);
  EXPECT_EQ(span(s, 1, 1, 7), "xxxxxxx");
  EXPECT_EQ(s.whereX(), 1);
}

// The expected text includes the bars written before and after the field, which make its leading
// blanks and its end visible.
struct FieldCase {
  std::string text;
  int width;
  std::string shown;
};

void PrintTo(const FieldCase& c, std::ostream* os) { *os << c.text << "/" << c.width; }

class Field : public testing::TestWithParam<FieldCase> {};

TEST_P(Field, IsRightAlignedWithBlanksBefore) {
  ts::Screen s;
  s.write("|");
  s.writeField(GetParam().text, GetParam().width);
  s.write("|");
  // Compares only as many columns as expected; the closing bar within them fixes the field's
  // width.
  EXPECT_EQ(s.rowText(1).substr(0, GetParam().shown.size()), GetParam().shown);
}

// The width is a minimum: "ab" in 5 gets three blanks before it, "abcd" in 2 is written whole, and
// empty text still fills its 3 columns.
INSTANTIATE_TEST_SUITE_P(Screen, Field,
                         testing::Values(FieldCase{"ab", 5, "|   ab|"}, FieldCase{"ab", 2, "|ab|"},
                                         FieldCase{"abcd", 2, "|abcd|"}, FieldCase{"ab", 0, "|ab|"},
                                         FieldCase{"", 3, "|   |"}));

TEST(Screen, NumbersAreWrittenInTheirField) {
  ts::Screen s;
  s.writeNumber(7, 3);
  s.write("%");
  s.writeNumber(-12);
  s.writeNumber(1234, 3);
  // 7 in three columns, the percent sign, -12 without padding, then 1234, which is wider than its
  // field and not cut: 3 + 1 + 3 + 4 = 11 columns.
  EXPECT_EQ(span(s, 1, 1, 11), "  7%-121234");
}

TEST(Screen, BellRingsAndShowsNothing) {
  ts::Screen s;
  // Each bell is counted without taking a column or moving the cursor, so b lands right after a.
  s.write("a\ab\a");
  EXPECT_EQ(s.bells(), 2);
  EXPECT_EQ(span(s, 1, 1, 3), "ab ");
}

TEST(Screen, RowTextKeepsCodePage437Bytes) {
  ts::Screen s;
  // Bytes above 127 come back unchanged, one byte per column, with no conversion to UTF-8. Column
  // arithmetic on a row's text depends on that.
  s.write("\xC9\xCD\xBB");
  EXPECT_EQ(span(s, 1, 1, 3), "\xC9\xCD\xBB");
}

}  // namespace
