/*
 * Checks the PCX header without a screen or a file. One test pins each field to its byte offset
 * and reads the bytes back; the table tests feed requested windows to windowHeader, through the
 * type that findDisplay returns, and compare the rounded and clipped result or the refusal. The
 * last test fixes which display types have an entry at all.
 */
#include "platform/pcx/header.h"

#include <gtest/gtest.h>

#include <ostream>

#include "platform/pcx/display.h"
#include "platform/pcx/window.h"

namespace {

// Distinct high and low bytes show the order: 0102h is stored as 02h, 01h, and 640 = 0280h as 80h,
// 02h. The fields that are not set here show their defaults, such as 10, 5 and 1 in the first
// three bytes.
TEST(Header, FieldsAtTheirOffsetsLittleEndian) {
  pcx::PCXHEADER h;
  h.bitpx = 1;
  h.x1 = 0x0102;
  h.y1 = 0x0304;
  h.x2 = 0x0506;
  h.y2 = 0x0708;
  h.hres = 640;
  h.vres = 480;
  h.clrma[0] = 0xAA;
  h.clrma[47] = 0xBB;
  h.nplanes = 4;
  h.bplin = 60;
  h.shres = 0x1234;
  h.svres = 0x5678;
  h.xtra[53] = 0xCC;
  const auto b = pcx::headerBytes(h);
  EXPECT_EQ(b[0], 10);
  EXPECT_EQ(b[1], 5);
  EXPECT_EQ(b[2], 1);
  EXPECT_EQ(b[3], 1);
  EXPECT_EQ(b[4], 0x02);
  EXPECT_EQ(b[5], 0x01);
  EXPECT_EQ(b[6], 0x04);
  EXPECT_EQ(b[10], 0x08);
  EXPECT_EQ(b[11], 0x07);
  EXPECT_EQ(b[12], 0x80);
  EXPECT_EQ(b[13], 0x02);
  EXPECT_EQ(b[14], 0xE0);
  EXPECT_EQ(b[15], 0x01);
  EXPECT_EQ(b[16], 0xAA);
  EXPECT_EQ(b[63], 0xBB);
  EXPECT_EQ(b[64], 0);
  EXPECT_EQ(b[65], 4);
  EXPECT_EQ(b[66], 60);
  EXPECT_EQ(b[67], 0);
  EXPECT_EQ(b[68], 1);
  EXPECT_EQ(b[69], 0);
  EXPECT_EQ(b[70], 0x34);
  EXPECT_EQ(b[73], 0x56);
  EXPECT_EQ(b[127], 0xCC);
  // Comparing bytes covers the whole header, including the offsets not checked one by one above.
  const pcx::PCXHEADER back = pcx::parseHeader(b.data());
  EXPECT_EQ(pcx::headerBytes(back), b);
}

struct WindowCase {
  int type, x1, y1, x2, y2;  // as asked
  // What the header must hold. There is no field for the top edge because y1 is stored as asked.
  int fx1, fx2, fy2, bplin, hres, vres, bitpx, nplanes;
};

std::ostream& operator<<(std::ostream& os, const WindowCase& c) {
  return os << "type " << c.type << " (" << c.x1 << "," << c.y1 << ")-(" << c.x2 << "," << c.y2
            << ")";
}

class Windows : public testing::TestWithParam<WindowCase> {};

TEST_P(Windows, HeaderOfTheDisplayType) {
  const WindowCase& c = GetParam();
  const pcx::DisplayType* d = pcx::findDisplay(c.type);
  // Stops here for an unknown type, since the pointer is dereferenced below.
  ASSERT_NE(d, nullptr);
  pcx::PCXHEADER h;
  ASSERT_EQ(pcx::windowHeader(*d, c.x1, c.y1, c.x2, c.y2, h), pcx::kSuccess);
  EXPECT_EQ(h.manuf, 10);
  EXPECT_EQ(h.hard, 5);
  EXPECT_EQ(h.encod, 1);
  EXPECT_EQ(h.x1, c.fx1);
  EXPECT_EQ(h.y1, c.y1);
  EXPECT_EQ(h.x2, c.fx2);
  EXPECT_EQ(h.y2, c.fy2);
  EXPECT_EQ(h.bplin, c.bplin);
  EXPECT_EQ(h.hres, c.hres);
  EXPECT_EQ(h.vres, c.vres);
  EXPECT_EQ(h.bitpx, c.bitpx);
  EXPECT_EQ(h.nplanes, c.nplanes);
  EXPECT_EQ(h.vmode, 0);
  EXPECT_EQ(h.palinfo, 1);
}

// The left edge moves down to a byte boundary, 8 pixels at 1 bit and 4 at 2 bits; the right and
// bottom edges are clipped to the display. Type 0 keeps 196 to 319, 124 pixels of 2 bits or 31
// bytes, rounded up to 32. Columns 0 to 16 need 3 bytes and get 4.
INSTANTIATE_TEST_SUITE_P(
    Pcx, Windows,
    testing::Values(
        // (197, 0)-(441, 244): x1 down to 192 (to 196 at 2 bits), bplin 31.25 up to 32.
        WindowCase{0, 197, 0, 441, 244, 196, 319, 199, 32, 320, 200, 2, 1},
        WindowCase{1, 197, 0, 441, 244, 192, 441, 199, 32, 640, 200, 1, 1},
        WindowCase{3, 197, 0, 441, 244, 192, 441, 199, 32, 640, 200, 1, 4},
        WindowCase{4, 197, 0, 441, 244, 192, 441, 244, 32, 640, 350, 1, 1},
        WindowCase{5, 197, 0, 441, 244, 192, 441, 244, 32, 640, 350, 1, 4},
        WindowCase{6, 197, 0, 441, 244, 192, 441, 244, 32, 640, 480, 1, 1},
        WindowCase{7, 197, 0, 441, 244, 192, 441, 244, 32, 640, 480, 1, 4},
        // (80, 0)-(559, 479): already on a byte, bplin 60.
        WindowCase{0, 80, 0, 559, 479, 80, 319, 199, 60, 320, 200, 2, 1},
        WindowCase{1, 80, 0, 559, 479, 80, 559, 199, 60, 640, 200, 1, 1},
        WindowCase{3, 80, 0, 559, 479, 80, 559, 199, 60, 640, 200, 1, 4},
        WindowCase{4, 80, 0, 559, 479, 80, 559, 349, 60, 640, 350, 1, 1},
        WindowCase{5, 80, 0, 559, 479, 80, 559, 349, 60, 640, 350, 1, 4},
        WindowCase{6, 80, 0, 559, 479, 80, 559, 479, 60, 640, 480, 1, 1},
        WindowCase{7, 80, 0, 559, 479, 80, 559, 479, 60, 640, 480, 1, 4},
        // EGA colour worked window, and odd byte counts rounded up to even.
        WindowCase{5, 0, 12, 639, 337, 0, 639, 337, 80, 640, 350, 1, 4},
        WindowCase{7, 632, 5, 639, 5, 632, 639, 5, 2, 640, 480, 1, 4},
        WindowCase{0, 319, 199, 400, 300, 316, 319, 199, 2, 320, 200, 2, 1},
        WindowCase{7, 0, 0, 16, 0, 0, 16, 0, 4, 640, 480, 1, 4}));

struct RejectCase {
  int type, x1, y1, x2, y2;
};

std::ostream& operator<<(std::ostream& os, const RejectCase& c) {
  return os << "type " << c.type << " (" << c.x1 << "," << c.y1 << ")-(" << c.x2 << "," << c.y2
            << ")";
}

class Rejected : public testing::TestWithParam<RejectCase> {};

TEST_P(Rejected, LeftOrTopEdgeOffTheDisplay) {
  const RejectCase& c = GetParam();
  pcx::PCXHEADER h;
  // A marker value: a refused window must leave the caller's header as it was.
  h.x1 = 77;
  EXPECT_EQ(pcx::windowHeader(*pcx::findDisplay(c.type), c.x1, c.y1, c.x2, c.y2, h),
            pcx::kBadWindow);
  EXPECT_EQ(h.x1, 77) << "header untouched";
}

// Besides left and top edges that are negative or past the last column or row, the table has
// crossed windows, such as right edge 99 with left edge 100. A right or bottom edge past the
// display is no reason to refuse.
INSTANTIATE_TEST_SUITE_P(
    Pcx, Rejected,
    testing::Values(RejectCase{7, 640, 0, 700, 10}, RejectCase{7, 0, 480, 10, 500},
                    RejectCase{7, -1, 0, 10, 10}, RejectCase{7, 0, -5, 10, 10},
                    RejectCase{5, 0, 350, 10, 360}, RejectCase{4, 0, 350, 10, 360},
                    RejectCase{0, 320, 0, 330, 10}, RejectCase{7, 100, 10, 99, 20},
                    RejectCase{7, 100, 10, 200, 9}, RejectCase{7, 10, 10, -3, 20}));

// Types 2 and 26 are accepted by GXSETDISPLAY but have no entry here, so findDisplay can return
// null for a selected type and callers have to check.
TEST(Displays, KnownTypes) {
  for (int t : {0, 1, 3, 4, 5, 6, 7}) EXPECT_NE(pcx::findDisplay(t), nullptr) << t;
  for (int t : {-1, 2, 8, 26}) EXPECT_EQ(pcx::findDisplay(t), nullptr) << t;
}

}  // namespace
