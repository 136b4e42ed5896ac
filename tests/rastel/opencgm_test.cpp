/*
 * Checks the reading of metafile headers and the first pass over a file, which validates it and
 * finds the bounding box of its points. Test bytes are written to a temporary file, given
 * literally or built with CgmBytes, and openBytes passes that file to openCGM and gathers the
 * outcome. A file that opens comes back at position 0, ready to be read again for drawing. A
 * failure gives a negative status and no open file.
 */
#include "rastel/opencgm.h"

#include <gtest/gtest.h>

#include <memory>

#include "rastel/readcode.h"
#include "support/files.h"
#include "support/metafile.h"

namespace {

using kt::CgmBytes;

struct Opened {
  int status;
  rastel::limit box;
  bool open;
  long position;
};

// Writes the bytes, opens them and closes the stream again, so the result holds plain values and
// can outlive the temporary directory.
Opened openBytes(const std::string& bytes) {
  kt::TempDir dir;
  kt::writeFile(dir / "m.cgm", bytes);
  auto buffer = std::make_unique<rastel::PointBuffer>();
  std::FILE* f = nullptr;
  // Cleared first, so position reads 0 when nothing was opened. Check open or status before
  // relying on it.
  Opened o{};
  o.status = rastel::openCGM(dir / "m.cgm", f, o.box, *buffer);
  o.open = f != nullptr;
  if (f) {
    // The position has to be taken before the stream is closed.
    o.position = std::ftell(f);
    std::fclose(f);
  }
  return o;
}

// The top 4 bits are the class, the next 7 the identifier and the low 5 the length: 40FF is class
// 4, identifier 7, length 31, so code 407 with a length word to follow. Odd lengths are rounded up
// to even. A length word with its top bit set comes back negative: 8010 is 32784 - 65536 = -32752.
TEST(ReadCode, DecodesShortAndLongHeaders) {
  struct Case {
    std::string bytes;
    int status, code, len;
  };
  const Case cases[] = {
      {kt::bytes({0x00, 0x40}), 0, 2, 0},                 // End Metafile
      {kt::bytes({0x00, 0x27}), 0, 1, 8},                 // length 7 read as 8
      {kt::bytes({0x40, 0xFF, 0x00, 0x28}), 0, 407, 40},  // long form
      {kt::bytes({0x10, 0x5F, 0x00, 0x29}), 0, 102, 42},  // odd long length padded
      {kt::bytes({0xF7, 0xFF, 0x00, 0x02}), 0, 1563, 2},  // class 15 identifier 63
      {kt::bytes({0x52, 0xC2}), 0, 522, 2},               // Interior Style
      {kt::bytes({0x40, 0xFF, 0x7F, 0xFF}), 0, 407, 32768},
      {kt::bytes({0x40, 0xFF, 0x80, 0x10}), -1002, 407, -32752},  // partition flag
      {kt::bytes({}), -1002, 1627, -1},                           // end of file reads FFFF
      {kt::bytes({0x40}), -1002, 1627, -1},                       // a lone byte too
      {kt::bytes({0x40, 0xFF}), -1002, 407, -1},                  // long form cut off
  };
  for (const Case& c : cases) {
    kt::TempDir dir;
    kt::writeFile(dir / "h", c.bytes);
    std::FILE* f = std::fopen((dir / "h").c_str(), "rb");
    int code = 0, len = 0;
    EXPECT_EQ(rastel::ReadCode(f, code, len), c.status);
    // Code and length are filled in on failure too. At the end of the file FFFF decodes as class
    // 15, identifier 127, which gives 1627.
    EXPECT_EQ(code, c.code);
    EXPECT_EQ(len, c.len);
    std::fclose(f);
  }
}

// -1000 means the file cannot be opened, -1001 that it does not start with Begin Metafile, and
// -1002 that it is cut short or partitioned. An element that is merely skipped must also have its
// parameters present.
TEST(OpenCGM, Statuses) {
  struct Case {
    const char* name;
    std::string bytes;
    int status;
  };
  const Case cases[] = {
      {"empty metafile", kt::bytes({0x00, 0x20, 0x00, 0x40}), 0},
      {"begin picture first", kt::bytes({0x00, 0x60, 0x00, 0x40}), -1001},
      {"empty file", "", -1001},
      {"cut before end", CgmBytes().begin().points(401, {1, 2, 3, 4}).str(), -1002},
      {"cut inside a point list", CgmBytes().begin().header(401, 8).word(1).str(), -1002},
      {"partitioned", CgmBytes().begin().word(0x40FF).word(0x8004).str(), -1002},
      {"skipped element past the end", CgmBytes().begin().header(402, 30).str(), -1002},
  };
  for (const Case& c : cases) {
    Opened o = openBytes(c.bytes);
    EXPECT_EQ(o.status, c.status) << c.name;
    EXPECT_EQ(o.open, c.status == 0) << c.name;
  }
  kt::TempDir dir;
  auto buffer = std::make_unique<rastel::PointBuffer>();
  std::FILE* f = nullptr;
  rastel::limit box;
  EXPECT_EQ(rastel::openCGM(dir / "missing.cgm", f, box, *buffer), -1000);
  EXPECT_EQ(f, nullptr);
}

TEST(OpenCGM, BoxOfPolylinesAndPolygonsOnly) {
  std::string m = CgmBytes()
                      .begin()
                      .element(3, {0})
                      .points(401, {10, 20, -5, 300})
                      .element(410, {-999, -999, 999, 999})  // rectangle: not counted
                      .element(504, {7})
                      .points(407, {0, 0, 100, 0, 100, 50})
                      .end()
                      .points(401, {-30000, -30000})  // after End Metafile: not read
                      .str();
  Opened o = openBytes(m);
  ASSERT_EQ(o.status, 0);
  // The file is back at its start although the scan went through to End Metafile.
  EXPECT_EQ(o.position, 0);
  // The smallest x comes from the polyline and the largest from the polygon, so the box joins both
  // lists.
  EXPECT_EQ(o.box.min.x, -5);
  EXPECT_EQ(o.box.min.y, 0);
  EXPECT_EQ(o.box.max.x, 100);
  EXPECT_EQ(o.box.max.y, 300);
}

// The start box is inside out, so the first point replaces both corners. A caller can tell a
// picture without points by min being above max.
TEST(OpenCGM, NoPointsKeepsTheStartBox) {
  Opened o = openBytes(kt::bytes({0x00, 0x20, 0x00, 0x40}));
  EXPECT_EQ(o.box.min.x, 32767);
  EXPECT_EQ(o.box.min.y, 32767);
  EXPECT_EQ(o.box.max.x, -32767);
  EXPECT_EQ(o.box.max.y, -32767);
}

TEST(OpenCGM, LargestPointListFitsWhole) {
  std::vector<int> xy;
  for (int i = 0; i < 8191; ++i) {
    xy.push_back(i);
    // The last point alone has y = 4000, so max.y shows whether the list was read to its end.
    xy.push_back(i == 8190 ? 4000 : 1);
  }
  // 32764 bytes, the longest list of whole points; the odd word of 32766 is ignored.
  CgmBytes m;
  m.begin().header(407, 32766);
  for (int v : xy) m.word(v);
  // Were this odd word taken for a coordinate, it would pull a minimum of the box down to -20000.
  m.word(-20000).end();
  Opened o = openBytes(m.str());
  ASSERT_EQ(o.status, 0);
  EXPECT_EQ(o.box.max.x, 8190);
  EXPECT_EQ(o.box.max.y, 4000);
  EXPECT_EQ(o.box.min.y, 1);
}

TEST(OpenCGM, OddLongLengthIsPadded) {
  // A long-form element of 41 bytes is followed by 42, then End Metafile.
  CgmBytes m;
  m.begin().header(102, 41);
  // 21 words make the 42 bytes. Skipping just 41 would start the next header on the last 41 byte
  // and read 4100 in place of End Metafile.
  for (int i = 0; i < 21; ++i) m.word(0x4141);
  m.end();
  EXPECT_EQ(openBytes(m.str()).status, 0);
}

}  // namespace
