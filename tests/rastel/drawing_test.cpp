// The rasterizer's drawing steps in process: point mapping, line thickness,
// the adapter table and the failures of the screen set-up and PCX output.
#include <gtest/gtest.h>

#include <memory>

#include "platform/graphics/graphics.h"
#include "rastel/bgipcx.h"
#include "rastel/dispcgm.h"
#include "rastel/rastel.h"
#include "rastel/tables.h"
#include "support/files.h"

namespace {

using rastel::State;

/// A state whose console and keyboard are scratch files.
struct Console {
  std::FILE* out = std::tmpfile();
  std::FILE* keys = std::tmpfile();
  // Closes both scratch files, and tmpfile has them removed at that point. A State made by
  // vgaState borrows these streams, so it must not be used once its Console is gone.
  ~Console() {
    std::fclose(out);
    std::fclose(keys);
  }
  // Rewinds and reads to the end, so it returns the whole output so far. It can be const because
  // the stream moves, not the pointer held here.
  std::string text() const {
    std::string s;
    std::rewind(out);
    for (int c; (c = std::fgetc(out)) != EOF;) s += static_cast<char>(c);
    return s;
  }
};

/// Registers the built-in drivers, as the program does at its start.
class Graphics : public ::testing::Test {
 protected:
  void SetUp() override {
    bgi::registerbgidriver(bgi::kEgaVgaDriver);
    bgi::registerbgidriver(bgi::kCgaDriver);
  }
};

// Fills in by hand what a normal start would set, so a test can go straight to openGraphics. The
// state borrows the console's streams and does not close them.
State vgaState(const Console& console) {
  State s;
  s.progname = "rastel";
  // Driver 9, mode 2 and type 7 are the row the adapter table holds for driver 9 without black and
  // white.
  s.graphdriver = 9;
  s.graphmode = 2;
  s.pcxType = 7;
  s.console = console.out;
  s.keys = console.keys;
  // The box counts 940 units each way, ends included, which keeps the scales round: 235 pixels
  // give exactly 0.25.
  s.bboxCGM = {{0, 0}, {939, 939}};
  return s;
}

// The fraction is dropped after the offset is applied. For y = 250 the step is 250 * 0.47 = 117.5,
// and 474 - 117.5 = 356.5 gives 356. Truncating the product first would give 474 - 117 = 357.
TEST(MapPoint, WorkedExample) {
  State s;
  s.bboxCGM = {{0, 0}, {999, 999}};
  s.scale = 0.47;
  s.xoffset = 85;
  s.yoffset = 474;
  struct Case {
    int x, y, sx, sy;
  };
  for (Case c : {Case{0, 0, 85, 474}, Case{999, 999, 554, 4}, Case{500, 250, 320, 356}}) {
    rastel::cgmPoint p = rastel::mapPoint(s, c.x, c.y);
    EXPECT_EQ(p.x, c.sx);
    EXPECT_EQ(p.y, c.sy);
  }
  // Zero offsets bring the result just below zero, where truncation and rounding down differ:
  // floor would give -1.
  s.xoffset = 0;
  s.yoffset = 0;
  s.scale = 0.5;
  EXPECT_EQ(rastel::mapPoint(s, 1, 1).y, 0);  // -0.5 truncates to 0
}

// The scaled width picks thickness 1 or 3. Width 6 at scale 0.5 is exactly 3 pixels and stays
// thin, 7 gives 3.5 and turns thick, and a negative width counts as thin.
TEST(LineThickness, StrictlyAboveThreePixels) {
  State s;
  s.scale = 0.5;
  EXPECT_EQ(rastel::lineThickness(s, 6), 1);
  EXPECT_EQ(rastel::lineThickness(s, 7), 3);
  EXPECT_EQ(rastel::lineThickness(s, -50), 1);
}

TEST(AdapterTable, EveryRow) {
  struct Row {
    int driver;
    rastel::boolean bw;
    int mode, type;
  };
  const Row rows[] = {{1, rastel::FALSE, 2, 0}, {1, rastel::TRUE, 4, 1},  {3, rastel::FALSE, 1, 5},
                      {3, rastel::TRUE, 0, 4},  {4, rastel::FALSE, 0, 3}, {4, rastel::TRUE, 0, 4},
                      {9, rastel::FALSE, 2, 7}, {9, rastel::TRUE, 2, 6}};
  for (const Row& r : rows) {
    // The assertion must come before the row is read, since an empty optional has no value to look
    // at.
    auto row = rastel::findAdapter(r.driver, r.bw);
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(row->graphmode, r.mode);
    EXPECT_EQ(row->pcxType, r.type);
  }
  // Numbers between and around the known drivers must give an empty result, not the nearest row.
  for (int driver : {0, 2, 5, 6, 7, 8, 10, -1}) {
    EXPECT_FALSE(rastel::findAdapter(driver, rastel::FALSE).has_value()) << driver;
  }
}

TEST_F(Graphics, OpenGraphicsRefusedDisplayLeavesGraphicsClosed) {
  Console console;
  State s = vgaState(console);
  // Type 99 lies outside the 0 to 7 of the adapter table, so the PCX step fails after a valid
  // driver and mode were chosen.
  s.pcxType = 99;
  EXPECT_EQ(rastel::openGraphics(s), rastel::GraphicsOpen::PcxFailed);
  // The screen is global, so a failed opening that left it open would reach into the next test.
  EXPECT_FALSE(bgi::screen().open);
  EXPECT_EQ(console.text(), "rastel : error initializing PCX file\n\r");
}

TEST_F(Graphics, OpenGraphicsLimitsTheAreaAndPlacesThePicture) {
  Console console;
  State s = vgaState(console);
  // A width beyond the display is cut to 639, the last column of 640, while a height of 244 fits
  // and is kept.
  s.pwidth = 5000;
  s.pheight = 244;
  ASSERT_EQ(rastel::openGraphics(s), rastel::GraphicsOpen::Ready);
  EXPECT_EQ(s.pwidth, 639);
  EXPECT_EQ(s.pheight, 244);
  // The 940 units become 235 pixels at 0.25. Centred in 640 columns they leave 202.5 on either
  // side, hence the offset 202.
  EXPECT_EQ(s.scale, 0.25);
  EXPECT_EQ(s.xoffset, 202);
  EXPECT_EQ(s.yoffset, 239);
  // Pixels lie row by row, 640 to a row. Row 244 still belongs to the area, so pheight is the last
  // row and not a count.
  EXPECT_EQ(bgi::screen().pixels[245 * 640], 0);   // below the area: cleared screen
  EXPECT_EQ(bgi::screen().pixels[244 * 640], 15);  // the area: the highest colour
  bgi::closegraph();
}

TEST_F(Graphics, CloseGraphicsWindowOffTheDisplayIsReported) {
  Console console;
  kt::TempDir dir;
  State s = vgaState(console);
  ASSERT_EQ(rastel::openGraphics(s), rastel::GraphicsOpen::Ready);
  // Moving the picture after a good opening pushes the window's left edge to -3, off the display,
  // so the failure arises in the save itself.
  s.xoffset = 2;
  rastel::closeGraphics(s, dir / "x.pcx");
  EXPECT_TRUE(s.writeFailed);
  // closeGraphics leaves graphics mode even when the write fails, which is why no closegraph
  // follows here.
  EXPECT_FALSE(bgi::screen().open);
  EXPECT_EQ(console.text(),
            "rastel : error -27 writing PCX file\n\r"
            "(x1, y1) -> ( -3,  0)\n\r"
            "(x2, y2) -> (476,479)\n\r");
}

TEST_F(Graphics, CloseGraphicsPngWindowOffTheDisplayIsReported) {
  Console console;
  kt::TempDir dir;
  State s = vgaState(console);
  s.png = true;
  ASSERT_EQ(rastel::openGraphics(s), rastel::GraphicsOpen::Ready);
  s.xoffset = 2;
  rastel::closeGraphics(s, dir / "x.png");
  EXPECT_TRUE(s.writeFailed);
  EXPECT_FALSE(bgi::screen().open);
  // The window is refused without leaving a PNG file behind.
  EXPECT_FALSE(kt::exists(dir / "x.png"));
  EXPECT_EQ(console.text(),
            "rastel : error -27 writing PNG file\n\r"
            "(x1, y1) -> ( -3,  0)\n\r"
            "(x2, y2) -> (476,479)\n\r");
}

TEST_F(Graphics, CloseGraphicsSavesAndLeavesGraphics) {
  Console console;
  kt::TempDir dir;
  State s = vgaState(console);
  ASSERT_EQ(rastel::openGraphics(s), rastel::GraphicsOpen::Ready);
  rastel::closeGraphics(s, dir / "x.pcx");
  EXPECT_FALSE(s.writeFailed);
  EXPECT_FALSE(bgi::screen().open);
  EXPECT_EQ(console.text(), "");
  // A PCX file starts with the byte 10 and then the version, here 5.
  EXPECT_EQ(kt::readFile(dir / "x.pcx").substr(0, 2), kt::bytes({10, 5}));
}

}  // namespace

namespace {

TEST(RastelMain, NoAdapterEndsWithTheMessageAlsoWhenFilesAreNamed) {
  kt::TempDir dir;
  kt::writeFile(dir / "a.cgm", kt::bytes({0x00, 0x20, 0x00, 0x40}));
  bgi::simulateAdapter(0, 0);
  testing::internal::CaptureStdout();
  int code = rastel::rastelMain({"rastel", dir / "a.cgm"});
  std::string out = testing::internal::GetCapturedStdout();
  // The simulated adapter is global. It is put back before the checks so that later tests find a
  // VGA whatever the outcome here.
  bgi::simulateAdapter(bgi::kVGA, 2);
  EXPECT_EQ(code, 1);
  EXPECT_NE(out.find("\n\r\n\rThis program requires a CGA, EGA or VGA graphics adapter\n"),
            std::string::npos)
      << out;
  // The missing adapter ends the run before the named file gets a status line.
  EXPECT_EQ(out.find("status"), std::string::npos);
}

}  // namespace

namespace {

TEST_F(Graphics, WalkThatMeetsTheEndReportsAndRewinds) {
  Console console;
  kt::TempDir dir;
  // Begin Metafile, then a Polyline header (4028) that promises 8 bytes while 6 follow, so the
  // file ends inside the second point.
  kt::writeFile(dir / "cut.cgm", kt::bytes({0x00, 0x20, 0x40, 0x28, 0, 0, 0, 0, 3, 0xAB}));
  State s = vgaState(console);
  ASSERT_EQ(rastel::openGraphics(s), rastel::GraphicsOpen::Ready);
  auto buffer = std::make_unique<rastel::PointBuffer>();
  std::FILE* f = std::fopen((dir / "cut.cgm").c_str(), "rb");
  EXPECT_EQ(rastel::displayCGM(s, f, *buffer), 0);
  // The walk goes back to the start of the file even after an error, and the error shows on the
  // console, not in the returned 0.
  EXPECT_EQ(std::ftell(f), 0);
  std::fclose(f);
  bgi::closegraph();
  EXPECT_EQ(console.text(), "rastel: error reading CGM file - not processed.\n\r");
}

}  // namespace
