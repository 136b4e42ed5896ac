/*
 * Writes windows of drawn screens to PCX files and checks what lands on disk: the colour map, the
 * run-length coded picture, the header and the error codes for bad input. A test opens a screen
 * with pt::open, draws, writes the window and reads the file back with the pt helpers. The display
 * type and the mode check are toolkit state that stays set between calls, so GXSETDISPLAY and
 * GXMODECHECK must come before the write they are meant for.
 */
#include <gtest/gtest.h>

#include "pcx_helpers.h"

namespace {

using Map = std::vector<int>;

// The rasterizer's palette changes for 16-colour output.
void rastelPalette() {
  // Registers 0 and 7 trade values here, so entry 0 of the VGA map reads 168, 168, 168 and entry 7
  // reads zeros.
  bgi::setbkcolor(7);
  bgi::setpalette(7, 0);
  bgi::setpalette(12, 52);
  bgi::setpalette(9, 49);
  bgi::setpalette(13, 39);
}

// Turns the mode check off, so a window can be written from a screen that does not match the type.
// Both settings outlast the call. The write's own result is handed back unchecked because some
// callers expect an error.
int writeWindow(int type, const std::string& path, int x1, int y1, int x2, int y2) {
  EXPECT_EQ(pcx::GXSETDISPLAY(type), pcx::kSuccess);
  EXPECT_EQ(pcx::GXMODECHECK(0), pcx::kSuccess);
  return pcx::PCXDISPLAYFILE(path.c_str(), x1, y1, x2, y2, 0);
}

// The map has 48 bytes, 16 entries of red, green and blue; a case spells out only the leading
// ones.
Map padded(Map head) {
  head.resize(48, 0);
  return head;
}

// Bits 0 to 2 of a register value give blue, green and red 42 each, bits 3 to 5 add 21 each, and
// the file holds the sum times four. Entry 12 is 34h, 110100b: red 42 + 21 = 63 gives 252, green
// 21 gives 84, blue stays 0.
TEST(ColourMap, VgaShowsTheSelectedRegistersTimesFour) {
  kt::TempDir dir;
  ASSERT_TRUE(pt::open(9, 2));
  rastelPalette();
  ASSERT_EQ(writeWindow(7, dir / "v.pcx", 80, 0, 559, 479), pcx::kSuccess);
  EXPECT_EQ(pt::fileMap(dir / "v.pcx"), (Map{168, 168, 168,  // 0: 07h
                                             0,   0,   168,  // 1: 01h
                                             0,   168, 0,    // 2: 02h
                                             0,   168, 168,  // 3: 03h
                                             168, 0,   0,    // 4: 04h
                                             168, 0,   168,  // 5: 05h
                                             168, 84,  0,    // 6: 14h
                                             0,   0,   0,    // 7: 00h
                                             84,  84,  84,   // 8: 38h
                                             84,  84,  168,  // 9: 31h
                                             84,  252, 84,   // 10: 3Ah
                                             84,  252, 252,  // 11: 3Bh
                                             252, 84,  0,    // 12: 34h
                                             252, 168, 168,  // 13: 27h
                                             252, 252, 84,   // 14: 3Eh
                                             252, 252, 252}));
}

// For these types the map does not follow the screen: rastelPalette has changed the registers, yet
// the file starts with the default colours. PCXSETFILEPALETTE then replaces them, in levels 55h
// apart: 34h becomes FFh, 55h, 00h in entry 12.
TEST(ColourMap, EgaGetsTheDefaultPaletteThenPal) {
  kt::TempDir dir;
  const std::string path = dir / "e.pcx";
  for (auto [type, mode] : {std::pair{5, 1}, {3, 0}}) {
    ASSERT_TRUE(pt::open(3, mode));
    rastelPalette();
    ASSERT_EQ(writeWindow(type, path, 0, 12, 639, 337), pcx::kSuccess);
    EXPECT_EQ(pt::fileMap(path),
              (Map{0x00, 0x00, 0x00, 0x00, 0x00, 0xAA, 0x00, 0xAA, 0x00, 0x00, 0xAA, 0xAA,
                   0xAA, 0x00, 0x00, 0xAA, 0x00, 0xAA, 0xAA, 0x55, 0x00, 0xAA, 0xAA, 0xAA,
                   0x55, 0x55, 0x55, 0x55, 0x55, 0xFF, 0x55, 0xFF, 0x55, 0x55, 0xFF, 0xFF,
                   0xFF, 0x55, 0x55, 0xFF, 0x55, 0xFF, 0xFF, 0xFF, 0x55, 0xFF, 0xFF, 0xFF}))
        << "whatever the screen showed";
    const size_t size = pt::fileBytes(path).size();
    // Entry 6 is 06h here, not 14h, so its map bytes go from AAh, 55h, 00h to AAh, AAh, 00h.
    const unsigned char pal[17] = {0x07, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x00, 0x38,
                                   0x31, 0x3A, 0x3B, 0x34, 0x27, 0x3E, 0x3F, 0x00};
    ASSERT_EQ(pcx::PCXSETFILEPALETTE(type, path.c_str(), pal), pcx::kSuccess);
    EXPECT_EQ(pt::fileMap(path),
              (Map{0xAA, 0xAA, 0xAA, 0x00, 0x00, 0xAA, 0x00, 0xAA, 0x00, 0x00, 0xAA, 0xAA,
                   0xAA, 0x00, 0x00, 0xAA, 0x00, 0xAA, 0xAA, 0xAA, 0x00, 0x00, 0x00, 0x00,
                   0x55, 0x55, 0x55, 0x55, 0x55, 0xAA, 0x55, 0xFF, 0x55, 0x55, 0xFF, 0xFF,
                   0xFF, 0x55, 0x00, 0xFF, 0xAA, 0xAA, 0xFF, 0xFF, 0x55, 0xFF, 0xFF, 0xFF}));
    // The map is replaced in place, so the file must not grow or shrink.
    EXPECT_EQ(pt::fileBytes(path).size(), size);
  }
}

struct CgaMapCase {
  int mode, background;
  Map head;
};

std::ostream& operator<<(std::ostream& os, const CgaMapCase& c) {
  return os << "mode " << c.mode << " background " << c.background;
}

class CgaMap : public testing::TestWithParam<CgaMapCase> {};

TEST_P(CgaMap, FromTheColourRegister) {
  const CgaMapCase& c = GetParam();
  kt::TempDir dir;
  ASSERT_TRUE(pt::open(1, c.mode));
  bgi::setbkcolor(c.background);
  ASSERT_EQ(writeWindow(0, dir / "c.pcx", 0, 0, 319, 199), pcx::kSuccess);
  EXPECT_EQ(pt::fileMap(dir / "c.pcx"), padded(c.head));
}

// Byte 0 carries the background in its high four bits: 7 gives 70h and 15 gives F0h. Byte 3
// follows the mode: 00h for mode 2, 20h for mode 0, 60h for mode 1.
INSTANTIATE_TEST_SUITE_P(Pcx, CgaMap,
                         testing::Values(CgaMapCase{2, 7, {0x70, 0, 0, 0x00}},
                                         CgaMapCase{2, 0, {0x00, 0, 0, 0x00}},
                                         CgaMapCase{0, 1, {0x10, 0, 0, 0x20}},
                                         CgaMapCase{1, 15, {0xF0, 0, 0, 0x60}}),
                         [](const auto& p) { return "case" + std::to_string(p.index); });

TEST(ColourMap, TwoColourTypesAreBlackAndWhiteUntilCleared) {
  kt::TempDir dir;
  const std::string path = dir / "m.pcx";
  for (const pt::TypeMode& t : pt::typeModes()) {
    if (t.type != 1 && t.type != 4 && t.type != 6) continue;
    ASSERT_TRUE(pt::open(t.driver, t.mode));
    bgi::setbkcolor(7);
    // The window is as large as the tallest display; the shorter ones clip its bottom edge.
    ASSERT_EQ(writeWindow(t.type, path, 0, 0, 639, 479), pcx::kSuccess);
    EXPECT_EQ(pt::fileMap(path), padded({0, 0, 0, 0xFF, 0xFF, 0xFF})) << t.type;
    // What the rasterizer does for black and white: read, clear the map, write back.
    const std::vector<uint8_t> before = pt::fileBytes(path);
    pcx::PCXHEADER h;
    ASSERT_EQ(pcx::PCXGETFILEHEADER(path.c_str(), &h), pcx::kSuccess);
    std::fill(std::begin(h.clrma), std::end(h.clrma), 0);
    ASSERT_EQ(pcx::PCXSETFILEHEADER(path.c_str(), &h), pcx::kSuccess);
    std::vector<uint8_t> after = pt::fileBytes(path);
    EXPECT_EQ(pt::fileMap(path), Map(48, 0));
    ASSERT_EQ(after.size(), before.size());
    // The map sits at bytes 16 to 63. With the old one put back, any remaining difference is a
    // byte the header call should have left alone.
    std::copy(before.begin() + 16, before.begin() + 64, after.begin() + 16);
    EXPECT_EQ(after, before) << "only the map changed";
  }
}

// A run of 60 bytes takes one count byte, C0h + 60 = FCh, and one data byte. A screen line thus
// costs 4 * 2 bytes and the whole file 128 + 3840 = 3968.
TEST(Picture, EveryPlaneLineIsEncodedByItself) {
  kt::TempDir dir;
  const std::string path = dir / "p.pcx";
  ASSERT_TRUE(pt::open(9, 2));
  bgi::setfillstyle(1, 5);
  bgi::bar(0, 0, 639, 479);
  ASSERT_EQ(writeWindow(7, path, 80, 0, 559, 479), pcx::kSuccess);
  const std::vector<uint8_t> bytes = pt::fileBytes(path);
  ASSERT_EQ(bytes.size(), 128u + 480 * 4 * 2) << "480 lines of 4 plane lines of 60 bytes";
  // Colour 5 sets planes 0 and 2: each line is FCh FFh, FCh 00h, FCh FFh, FCh 00h.
  const std::vector<uint8_t> line{0xFC, 0xFF, 0xFC, 0x00, 0xFC, 0xFF, 0xFC, 0x00};
  for (size_t at = 128; at < bytes.size(); at += line.size()) {
    ASSERT_TRUE(std::equal(line.begin(), line.end(), bytes.begin() + at)) << at;
  }
}

// The screen has 200 lines and type 4 has 350, so rows 200 to 209 are inside the display but below
// the raster. The write needs the mode check off, which writeWindow sees to.
TEST(Picture, TwoColourTypeOnASmallerScreenReadsZeroBelowIt) {
  kt::TempDir dir;
  const std::string path = dir / "b.pcx";
  ASSERT_TRUE(pt::open(3, 0));
  bgi::setfillstyle(1, 15);
  bgi::bar(0, 0, 639, 199);
  ASSERT_EQ(writeWindow(4, path, 0, 190, 639, 209), pcx::kSuccess);
  const std::vector<uint8_t> bytes = pt::fileBytes(path);
  // 80 bytes a line: 63 and 17 of them; ten lines of FFh, then ten of 00h.
  std::vector<uint8_t> expected;
  for (int y = 190; y <= 209; ++y) {
    const uint8_t b = y < 200 ? 0xFF : 0x00;
    // FFh is C0h + 63 and D1h is C0h + 17, the counts of the two runs that make up 80 bytes.
    expected.insert(expected.end(), {0xFF, b, 0xD1, b});
  }
  ASSERT_EQ(bytes.size(), 128 + expected.size());
  EXPECT_TRUE(std::equal(expected.begin(), expected.end(), bytes.begin() + 128));
  // The resolution in the header comes from the display type, not from the 200-line screen.
  EXPECT_EQ(pt::fileHeader(path).vres, 350);
}

TEST(Toolkit, DisplayTypesZeroToTwentySixAreAccepted) {
  EXPECT_EQ(pcx::GXSETDISPLAY(-1), pcx::kBadDisplay);
  EXPECT_EQ(pcx::GXSETDISPLAY(27), pcx::kBadDisplay);
  EXPECT_EQ(pcx::GXSETDISPLAY(26), pcx::kSuccess);
  EXPECT_EQ(pcx::GXSETDISPLAY(0), pcx::kSuccess);
  EXPECT_EQ(pcx::GXMODECHECK(1), pcx::kSuccess);
  EXPECT_EQ(pcx::GXSETMODE(1), pcx::kSuccess);
}

// GXSETDISPLAY takes type 2, so the error shows only at the write, and before a file is created.
TEST(Toolkit, TypesWithoutAWriterAreRejected) {
  kt::TempDir dir;
  ASSERT_TRUE(pt::open(9, 2));
  ASSERT_EQ(pcx::GXSETDISPLAY(2), pcx::kSuccess);
  EXPECT_EQ(pcx::PCXDISPLAYFILE((dir / "x.pcx").c_str(), 0, 0, 10, 10, 0), pcx::kBadDisplay);
  EXPECT_FALSE(kt::exists(dir / "x.pcx"));
  const unsigned char pal[16] = {};
  EXPECT_EQ(pcx::PCXSETFILEPALETTE(27, (dir / "x.pcx").c_str(), pal), pcx::kBadDisplay);
}

TEST(Toolkit, ModeCheckComparesTheScreenWithTheDisplayType) {
  kt::TempDir dir;
  const std::string path = dir / "k.pcx";
  ASSERT_TRUE(pt::open(3, 0));
  ASSERT_EQ(pcx::GXSETDISPLAY(4), pcx::kSuccess);
  ASSERT_EQ(pcx::GXMODECHECK(1), pcx::kSuccess);
  EXPECT_EQ(pcx::PCXDISPLAYFILE(path.c_str(), 0, 0, 639, 349, 0), pcx::kWrongMode);
  EXPECT_FALSE(kt::exists(path));
  ASSERT_EQ(pcx::GXSETDISPLAY(3), pcx::kSuccess);
  EXPECT_EQ(pcx::PCXDISPLAYFILE(path.c_str(), 0, 0, 639, 199, 0), pcx::kSuccess);
  bgi::closegraph();
  EXPECT_EQ(pcx::PCXDISPLAYFILE(path.c_str(), 0, 0, 639, 199, 0), pcx::kWrongMode);
  ASSERT_EQ(pcx::GXMODECHECK(0), pcx::kSuccess);
  ASSERT_EQ(pcx::GXSETDISPLAY(4), pcx::kSuccess);
  // With the check off the same type 4 call succeeds, even after closegraph.
  EXPECT_EQ(pcx::PCXDISPLAYFILE(path.c_str(), 0, 0, 639, 349, 0), pcx::kSuccess);
}

// Column 640 and row 480 are the first ones off the display. The checks must run before the file
// is opened for writing, or the old contents "keep" would be lost.
TEST(Toolkit, RejectedWindowOrPageWritesNothing) {
  kt::TempDir dir;
  const std::string path = dir / "w.pcx";
  ASSERT_TRUE(pt::open(9, 2));
  EXPECT_EQ(writeWindow(7, path, -1, 0, 100, 100), pcx::kBadWindow);
  EXPECT_EQ(writeWindow(7, path, 0, 480, 100, 500), pcx::kBadWindow);
  EXPECT_FALSE(kt::exists(path));
  kt::writeFile(path, "keep");
  EXPECT_EQ(writeWindow(7, path, 640, 0, 700, 100), pcx::kBadWindow);
  // Relies on type 7 still being selected by the writeWindow calls above.
  EXPECT_EQ(pcx::PCXDISPLAYFILE(path.c_str(), 0, 0, 10, 10, 1), pcx::kBadPage);
  EXPECT_EQ(kt::readFile(path), "keep");
}

// On Linux /dev/full opens normally and fails writes for lack of space. A few bytes may sit in a
// buffer until the file is flushed or closed, so the tiny window checks that a late failure is
// reported too.
TEST(Toolkit, FailedWritesAreErrors) {
  kt::TempDir dir;
  ASSERT_TRUE(pt::open(9, 2));
  EXPECT_EQ(writeWindow(7, "/dev/full", 0, 0, 639, 479), pcx::kFileError);
  EXPECT_EQ(writeWindow(7, "/dev/full", 0, 0, 7, 0), pcx::kFileError) << "even a tiny file";
  EXPECT_EQ(writeWindow(7, dir / "no/such/dir.pcx", 0, 0, 7, 0), pcx::kFileError);
  EXPECT_EQ(pcx::PCXDISPLAYFILE(nullptr, 0, 0, 7, 0, 0), pcx::kFileError);
  pcx::PCXHEADER h;
  EXPECT_EQ(pcx::PCXSETFILEHEADER("/dev/full", &h), pcx::kFileError);
}

TEST(Toolkit, HeaderCalls) {
  kt::TempDir dir;
  const std::string path = dir / "h.pcx";
  ASSERT_TRUE(pt::open(9, 2));
  ASSERT_EQ(writeWindow(7, path, 197, 0, 441, 244), pcx::kSuccess);
  pcx::PCXHEADER h;
  ASSERT_EQ(pcx::PCXGETFILEHEADER(path.c_str(), &h), pcx::kSuccess);
  // 197 rounds down to a byte boundary at 192; 192 to 441 is 250 pixels, 31.25 bytes, stored as
  // 32.
  EXPECT_EQ(h.x1, 192);
  EXPECT_EQ(h.bplin, 32);
  EXPECT_EQ(pcx::headerBytes(h), pcx::headerBytes(pt::fileHeader(path)));

  const std::vector<uint8_t> before = pt::fileBytes(path);
  pcx::PCXHEADER bad = h;
  // A valid header starts with 10, so this one is refused before the file is touched.
  bad.manuf = 9;
  EXPECT_EQ(pcx::PCXSETFILEHEADER(path.c_str(), &bad), pcx::kNotPcx);
  EXPECT_EQ(pt::fileBytes(path), before);

  EXPECT_EQ(pcx::PCXSETFILEHEADER((dir / "missing.pcx").c_str(), &h), pcx::kFileError);
  EXPECT_FALSE(kt::exists(dir / "missing.pcx")) << "not created";
  EXPECT_EQ(pcx::PCXGETFILEHEADER((dir / "missing.pcx").c_str(), &h), pcx::kFileError);
  // These 50 bytes have the right first byte, 0Ah, but are fewer than the 128 of a header, so the
  // error is kFileError. The 200 letters below are long enough and fail on the first byte instead.
  kt::writeFile(dir / "short.pcx", std::string(50, '\x0A'));
  EXPECT_EQ(pcx::PCXGETFILEHEADER((dir / "short.pcx").c_str(), &h), pcx::kFileError);
  kt::writeFile(dir / "text.pcx", std::string(200, 'x'));
  EXPECT_EQ(pcx::PCXGETFILEHEADER((dir / "text.pcx").c_str(), &h), pcx::kNotPcx);
  const unsigned char pal[16] = {};
  EXPECT_EQ(pcx::PCXSETFILEPALETTE(5, (dir / "text.pcx").c_str(), pal), pcx::kNotPcx);
  EXPECT_EQ(kt::readFile(dir / "text.pcx"), std::string(200, 'x'));
  EXPECT_EQ(pcx::PCXSETFILEPALETTE(5, (dir / "missing.pcx").c_str(), pal), pcx::kFileError);
}

}  // namespace
