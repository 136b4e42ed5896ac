// Pixels of drawn metafiles, read back from the PCX files rastel writes.
#include <gtest/gtest.h>

#include "support/files.h"
#include "support/metafile.h"
#include "support/run.h"
#include "tests/rastel/pcxread.h"
#include "tests/rastel/rastelrun.h"

namespace {

using Elements = std::vector<std::vector<int>>;

/// The square (0, 0)-(939, 939) as a Polyline (401) or Polygon (407).
std::vector<int> square(int code) { return {code, 0, 0, 939, 0, 939, 939, 0, 939}; }

/// A smaller square inside it, (200, 200)-(700, 700).
std::vector<int> inner(int code) { return {code, 200, 200, 700, 200, 700, 700, 200, 700}; }

/// A horizontal polyline across the square at y.
std::vector<int> across(int y) { return {401, 0, y, 939, y}; }

// The first number of an element is its code and the rest are its parameter words, so an element
// must not be empty. Begin and End Metafile are added here.
std::string metafile(const Elements& elements) {
  kt::CgmBytes m;
  m.begin();
  for (const auto& e : elements) m.element(e[0], std::vector<int>(e.begin() + 1, e.end()));
  m.end();
  return m.str();
}

// A place on the screen, not in the file. The file holds just a window of the screen, and
// PcxImage::at subtracts the window's corner.
struct Pixel {
  int x, y, colour;
};

// One drawing and the colours expected at chosen points, usually one on the line or fill and its
// neighbours just outside, so that both a missing and an extra pixel fail.
struct Case {
  const char* name;
  // Without -Z the VGA is used. The choice of adapter changes the scale, so the same width can be
  // thin on one and thick on another: 8 is 2.9 pixels on the EGA at 340 / 940, while 4 pixels on
  // the VGA at 0.5.
  std::vector<std::string> opts;
  // Order matters, as an attribute holds for the elements after it. Many cases draw the square
  // first to fix the bounding box, and with it the scale, before the line under test.
  Elements elements;
  // A line at y = 470 lands on row 474 - 235 = 239. With width 6 it covers that row alone; with
  // width 7 it covers 238 to 240. A point outside the saved window reads as -1 and fails.
  std::vector<Pixel> pixels;
};

// VGA: x = 85 + x / 2, y = 474 - y / 2 (centre (320, 240)), white 15, index 1 is colour 7.
// EGA: scale 340 / 940, centre (320, 174); lines at y 400 and 200 land on 199 and 271.
// CGA: scale 190 / 940, centre (160, 99), area colour 3; lines at y 400 and 200 land
// on 113 and 153.
// Black and white: 1 is white, 0 black.
const Case kCases[] = {
    {"VGA solid",
     {},
     {{522, 1}, {523, 5}, square(407)},
     {{320, 240, 12}, {85, 240, 12}, {554, 240, 12}, {82, 240, 15}}},
    {"VGA hollow", {}, {square(407)}, {{320, 240, 15}, {85, 240, 7}, {320, 4, 7}}},
    {"VGA hollow triangle is closed",
     {},
     {{407, 0, 0, 939, 0, 0, 939}},
     {{85, 240, 7}, {320, 474, 7}, {319, 239, 7}, {200, 300, 15}}},
    {"VGA polyline stays open",
     {},
     {{401, 0, 0, 939, 0, 0, 939}},
     {{85, 240, 15}, {86, 240, 15}, {320, 474, 7}, {319, 239, 7}}},
    {"VGA empty, outline in the fill colour",
     {},
     {{522, 4}, {523, 2}, square(407)},
     {{320, 240, 0}, {85, 240, 1}, {82, 240, 15}}},
    {"VGA empty, visible edge",
     {},
     {{522, 4}, {530, 1}, {529, 4}, square(407)},
     {{320, 240, 0}, {85, 240, 4}}},
    {"VGA hatch, index taken without its sign",
     {},
     {{522, 3}, {524, -4}, {523, 4}, square(407)},
     {{320, 240, 4}, {321, 240, 0}, {321, 241, 4}, {320, 241, 0}}},
    {"VGA pattern keeps the hatch set last",
     {},
     {square(401),
      {522, 3},
      {524, 4},
      {523, 4},
      {407, 0, 0, 20, 0, 0, 20},
      {522, 2},
      {523, 2},
      inner(407)},
     {{320, 240, 4}, {321, 240, 0}, {321, 241, 4}}},
    {"VGA thin line at exactly 3 pixels",
     {},
     {square(401), {503, 6}, across(470)},
     {{300, 239, 7}, {300, 238, 15}, {300, 240, 15}}},
    {"VGA thick line above 3 pixels",
     {},
     {square(401), {503, 7}, across(470)},
     {{300, 238, 7}, {300, 239, 7}, {300, 240, 7}, {300, 237, 15}, {300, 241, 15}}},
    {"VGA colour index outside the table",
     {},
     {square(401), {504, 20}, {503, 1}, across(470)},
     {{300, 239, 4}}},
    {"VGA attribute of two words keeps in step",
     {},
     {{522, 1, 99}, {523, 5, 99}, square(407)},
     {{320, 240, 12}}},
    {"VGA point mapping rounds in double precision",
     {},
     {{401, 0, 0, 999, 999}, {503, 1}, {401, 500, 250, 500, 250}},
     {{320, 356, 7}, {319, 356, 15}, {321, 356, 15}}},
    {"VGA span beyond 16 bits",
     {},
     {{522, 1}, {523, 5}, {407, -20000, -20000, 20000, -20000, 20000, 20000, -20000, 20000}},
     {{320, 240, 12}, {86, 240, 12}, {553, 240, 12}, {82, 240, 15}, {557, 240, 15}}},
    {"VGA black and white solid",
     {"-B"},
     {{522, 1}, {523, 5}, square(407)},
     {{320, 240, 0}, {85, 240, 0}, {82, 240, 1}}},
    {"VGA black and white hatch is an outline",
     {"-B"},
     {{522, 3}, {524, 4}, square(407)},
     {{320, 240, 1}, {321, 240, 1}, {85, 240, 0}}},
    {"EGA solid", {"-Z3"}, {{522, 1}, {523, 5}, square(407)}, {{320, 174, 12}, {147, 174, 15}}},
    {"EGA thin and thick lines",
     {"-Z3"},
     {square(401), {503, 8}, across(400), {503, 9}, across(200)},
     {{320, 199, 7}, {320, 198, 15}, {320, 200, 15}, {320, 271, 7}, {320, 272, 7}, {320, 270, 7}}},
    {"EGA black and white",
     {"-Z3", "-B"},
     {{522, 1}, {523, 5}, square(407)},
     {{320, 99, 0}, {222, 99, 1}}},
    {"CGA solid, plain row",
     {"-Z1"},
     {{522, 1}, {523, 4}, square(407)},
     {{160, 99, 2}, {161, 99, 2}, {62, 99, 3}}},
    {"CGA solid, dithered",
     {"-Z1"},
     {{522, 1}, {523, 2}, square(407)},
     {{160, 99, 0}, {161, 99, 1}, {160, 98, 1}}},
    {"CGA thin and thick lines",
     {"-Z1"},
     {square(401), {504, 2}, {503, 14}, across(400), {503, 15}, across(200)},
     {{160, 113, 1},
      {160, 112, 3},
      {160, 114, 3},
      {160, 153, 1},
      {160, 152, 1},
      {160, 154, 1},
      {160, 151, 3},
      {160, 155, 3}}},
    {"CGA black and white",
     {"-Z1", "-B"},
     {{522, 1}, {523, 2}, square(407)},
     {{320, 99, 0}, {321, 99, 0}, {222, 99, 1}}},
};

// Runs the whole program for each case, so parsing, scaling, drawing and writing are tested
// together. Each case has its own directory, and no output can be left over from the one before.
TEST(RastelPixels, DrawnAsTheAttributesSay) {
  for (const Case& c : kCases) {
    kt::TempDir dir;
    kt::writeFile(dir / "pic.cgm", metafile(c.elements));
    std::vector<std::string> args = c.opts;
    args.push_back("pic.cgm");
    // The program gets a relative name and no target directory, so pic.pcx appears in the
    // temporary directory.
    kt::RunResult r = kt::rastelIn(dir, args);
    ASSERT_EQ(r.exitCode, 0) << c.name << r.out;
    kt::PcxImage img = kt::decodePcx(kt::readFile(dir / "pic.pcx"));
    // Pixels are read just from a file that decoded completely, down to its last byte.
    ASSERT_TRUE(img.valid) << c.name;
    for (const Pixel& p : c.pixels) {
      EXPECT_EQ(img.at(p.x, p.y), p.colour) << c.name << " at " << p.x << ", " << p.y;
    }
    // netpbm acts as a second reader, so a mistake shared by the writer and decodePcx can still
    // show up.
    kt::RunResult netpbm = kt::run({"/usr/bin/pcxtoppm", dir / "pic.pcx"});
    EXPECT_EQ(netpbm.exitCode, 0) << c.name << netpbm.err;
  }
}

// The odd length 32767 is padded to 32768, which is the 16384 words written here: 8190 points
// along the bottom edge and the two upper corners.
TEST(RastelPixels, LargestPointListIsDrawnWhole) {
  // Length word 7FFF: 32768 bytes, 8192 points, the last two far from the first.
  kt::CgmBytes m;
  m.begin().element(522, {1}).element(523, {5}).header(407, 32767);
  // x runs evenly from 0 to 939, with y at 0. Without the last two points the polygon would be a
  // flat line and leave nothing to fill.
  for (int i = 0; i < 8190; ++i) m.word(i * 939 / 8189).word(0);
  m.word(939).word(939).word(0).word(939).end();
  kt::TempDir dir;
  kt::writeFile(dir / "pic.cgm", m.str());
  ASSERT_EQ(kt::rastelIn(dir, {"pic.cgm"}).exitCode, 0);
  kt::PcxImage img = kt::decodePcx(kt::readFile(dir / "pic.pcx"));
  EXPECT_EQ(img.at(320, 240), 12);
  // Row 10 is at about y = 928, near the top edge, so the fill has to reach up to the final
  // points.
  EXPECT_EQ(img.at(320, 10), 12);
}

/// RGB bytes of one pixel of the picture netpbm makes of a PCX file.
std::string netpbmPixel(const std::string& path, int column, int row) {
  kt::RunResult r = kt::run({"/usr/bin/pcxtoppm", path});
  std::vector<int> fields;
  size_t pos = 0;
  // A raw PPM header has four fields divided by white space: the magic, width, height and largest
  // value. The magic is not a number, so a 0 holds its place and the width stays at index 1.
  while (fields.size() < 4) {
    size_t start = r.out.find_first_not_of(" \n", pos);
    pos = r.out.find_first_of(" \n", start);
    if (fields.empty()) {
      fields.push_back(0);  // magic
    } else {
      fields.push_back(std::stoi(r.out.substr(start, pos - start)));
    }
  }
  // One white space character ends the header, and pos stands on it. The pixels must start right
  // after it, since a pixel byte may itself look like a blank.
  size_t data = pos + 1;
  // Three bytes a pixel, row by row: in a picture 480 wide, row 2 and column 5 start at 3 * (2 *
  // 480 + 5) = 2895.
  return r.out.substr(data + 3 * (static_cast<size_t>(row) * fields[1] + column), 3);
}

// Compares the colour map in the header with what netpbm shows, as a right colour number can still
// appear in a wrong colour.
TEST(RastelPixels, ColourMapsAsShown) {
  kt::TempDir dir;
  std::string cgm = metafile({{522, 1}, {523, 5}, square(407)});
  kt::writeFile(dir / "pic.cgm", cgm);
  ASSERT_EQ(kt::rastelIn(dir, {"-Z3", "pic.cgm"}).exitCode, 0);
  kt::PcxImage ega = kt::decodePcx(kt::readFile(dir / "pic.pcx"));
  EXPECT_EQ(ega.clrma,
            kt::bytes({0xAA, 0xAA, 0xAA, 0x00, 0x00, 0xAA, 0x00, 0xAA, 0x00, 0x00, 0xAA, 0xAA,
                       0xAA, 0x00, 0x00, 0xAA, 0x00, 0xAA, 0xAA, 0xAA, 0x00, 0x00, 0x00, 0x00,
                       0x55, 0x55, 0x55, 0x55, 0x55, 0xAA, 0x55, 0xFF, 0x55, 0x55, 0xFF, 0xFF,
                       0xFF, 0x55, 0x00, 0xFF, 0xAA, 0xAA, 0xFF, 0xFF, 0x55, 0xFF, 0xFF, 0xFF}));
  // The centre has colour 12, whose entry starts at byte 36 of the map: FF, 55, 00. The window's
  // corner is subtracted because netpbm counts from the edge of the picture.
  EXPECT_EQ(netpbmPixel(dir / "pic.pcx", 320 - ega.x1, 174 - ega.y1), kt::bytes({0xFF, 0x55, 0}));

  // This run writes pic.pcx again, so the EGA file has to be fully examined before it.
  ASSERT_EQ(kt::rastelIn(dir, {"pic.cgm"}).exitCode, 0);
  kt::PcxImage vga = kt::decodePcx(kt::readFile(dir / "pic.pcx"));
  // Entry 7 starts at byte 3 * 7 = 21. Lines drawn in colour 7 therefore come out black on the
  // white area.
  EXPECT_EQ(vga.clrma.substr(21, 3), kt::bytes({0, 0, 0}));  // colour 7 shows black
  EXPECT_EQ(netpbmPixel(dir / "pic.pcx", 320 - vga.x1, 240 - vga.y1), vga.clrma.substr(3 * 12, 3));
  // Column 0 lies in the margin left of the square, so it shows the area colour 15.
  EXPECT_EQ(netpbmPixel(dir / "pic.pcx", 0, 240 - vga.y1), vga.clrma.substr(3 * 15, 3));
}

}  // namespace
