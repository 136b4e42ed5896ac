/*
 * Opens graphics modes by driver and mode number and checks the size, colours, error codes and
 * detected adapter that come back. Parameter tables list accepted and rejected pairs; the
 * remaining tests cover detection, messages, driver registration and calls made after closing. The
 * screen, the last error and the simulated adapter are global. Reading graphresult clears the
 * error, so it is read once right after the calls under test, and a test that changes the adapter
 * must put it back.
 */
#include <gtest/gtest.h>

#include <string>

#include "screen_helpers.h"

namespace {

struct ModeCase {
  int driver, mode, maxx, maxy, maxcolor;
};

// GoogleTest prints the parameter with this when a case fails, so the driver and mode can be read
// off directly.
std::ostream& operator<<(std::ostream& os, const ModeCase& c) {
  return os << "driver " << c.driver << " mode " << c.mode;
}

class ModeSizes : public testing::TestWithParam<ModeCase> {};

TEST_P(ModeSizes, SizeAndColoursOfTheMode) {
  const ModeCase c = GetParam();
  ASSERT_TRUE(gt::open(c.driver, c.mode));
  // The table holds the highest coordinates, not sizes: 319 and 199 mean 320 x 200, or 64000
  // entries in the raster.
  EXPECT_EQ(bgi::getmaxx(), c.maxx);
  EXPECT_EQ(bgi::getmaxy(), c.maxy);
  EXPECT_EQ(bgi::getmaxcolor(), c.maxcolor);
  const bgi::Screen& s = bgi::screen();
  EXPECT_TRUE(s.open);
  EXPECT_EQ(s.pixels.size(), static_cast<size_t>(c.maxx + 1) * (c.maxy + 1));
  EXPECT_EQ(gt::count(0), static_cast<long>(s.pixels.size())) << "a mode set clears the screen";
}

INSTANTIATE_TEST_SUITE_P(Modes, ModeSizes,
                         testing::Values(ModeCase{1, 2, 319, 199, 3}, ModeCase{1, 4, 639, 199, 1},
                                         ModeCase{3, 0, 639, 199, 15}, ModeCase{4, 0, 639, 199, 15},
                                         ModeCase{3, 1, 639, 349, 15}, ModeCase{9, 2, 639, 479, 15},
                                         ModeCase{1, 0, 319, 199, 3},
                                         ModeCase{9, 0, 639, 199, 15}));

struct BadCase {
  int driver, mode, result;
};

std::ostream& operator<<(std::ostream& os, const BadCase& c) {
  return os << "driver " << c.driver << " mode " << c.mode;
}

class BadModes : public testing::TestWithParam<BadCase> {};

TEST_P(BadModes, InitgraphFailsWithTheCode) {
  const BadCase c = GetParam();
  // A good mode is entered first, so the failure must come from the initgraph call that follows.
  ASSERT_TRUE(gt::open(9, 2));
  // The call writes through its pointers, so it gets copies and the case keeps its input values.
  int driver = c.driver, mode = c.mode;
  bgi::initgraph(&driver, &mode, "");
  EXPECT_EQ(bgi::graphresult(), c.result);
  EXPECT_EQ(driver, c.result) << "the driver variable carries the error";
  EXPECT_EQ(bgi::graphresult(), bgi::kOk) << "cleared once read";
}

// The positive bad modes are each one past the last mode of their driver: 4 for driver 1, 1 for
// driver 3, 0 for driver 4 and 2 for driver 9.
INSTANTIATE_TEST_SUITE_P(
    Modes, BadModes,
    testing::Values(BadCase{2, 0, bgi::kInvalidDriver}, BadCase{11, 0, bgi::kInvalidDriver},
                    BadCase{-5, 0, bgi::kInvalidDriver}, BadCase{1, 5, bgi::kInvalidMode},
                    BadCase{3, 2, bgi::kInvalidMode}, BadCase{4, 1, bgi::kInvalidMode},
                    BadCase{9, 3, bgi::kInvalidMode}, BadCase{9, -1, bgi::kInvalidMode}));

TEST(Detect, ReportsAVirtualVga) {
  // Neither start value is a possible answer here, so both variables must have been written by the
  // call.
  int driver = -1, mode = -1;
  bgi::detectgraph(&driver, &mode);
  EXPECT_EQ(bgi::graphresult(), bgi::kOk);
  EXPECT_EQ(driver, bgi::kVGA);
  EXPECT_EQ(mode, 2);
}

TEST(Detect, InitgraphWithDetectEntersTheDetectedMode) {
  // Starting from a mode with 200 rows makes the 479 at the end proof that the mode really
  // changed.
  gt::open(1, 2);
  int driver = bgi::kDetect, mode = 0;
  bgi::initgraph(&driver, &mode, "");
  EXPECT_EQ(bgi::graphresult(), bgi::kOk);
  EXPECT_EQ(driver, 9);
  EXPECT_EQ(mode, 2);
  EXPECT_EQ(bgi::getmaxy(), 479);
}

TEST(Detect, NoAdapterGivesMinusTwo) {
  bgi::simulateAdapter(0, 0);
  int driver = 0, mode = 0;
  bgi::detectgraph(&driver, &mode);
  EXPECT_EQ(bgi::graphresult(), bgi::kNotDetected);
  EXPECT_EQ(driver, bgi::kNotDetected);
  // The failed detection left its error code in the variable, so the request has to be set again
  // before initgraph.
  driver = bgi::kDetect;
  bgi::initgraph(&driver, &mode, "");
  EXPECT_EQ(bgi::graphresult(), bgi::kNotDetected);
  bgi::simulateAdapter(bgi::kEGA, 1);
  bgi::detectgraph(&driver, &mode);
  EXPECT_EQ(driver, bgi::kEGA);
  EXPECT_EQ(mode, 1);
  // Restores the virtual VGA for later tests in the same process, since the detection tests above
  // expect to find it.
  bgi::simulateAdapter(bgi::kVGA, 2);
}

TEST(Messages, EveryCodeHasItsText) {
  EXPECT_EQ(std::string(bgi::grapherrormsg(0)), "No error");
  EXPECT_EQ(std::string(bgi::grapherrormsg(-2)), "Graphics hardware not detected");
  for (int code = 0; code >= -18; --code) EXPECT_STRNE(bgi::grapherrormsg(code), "");
  EXPECT_EQ(std::string(bgi::grapherrormsg(-99)), "Unknown graphics error");
}

TEST(Registration, UnknownBuiltinDriverIsNegative) {
  EXPECT_GE(bgi::registerbgidriver(bgi::kEgaVgaDriver), 0);
  EXPECT_GE(bgi::registerbgidriver(bgi::kCgaDriver), 0);
  // The cast makes a driver value that is not built in. The failure shows twice, as a negative
  // return value and in graphresult.
  EXPECT_LT(bgi::registerbgidriver(static_cast<bgi::BuiltinDriver>(7)), 0);
  EXPECT_EQ(bgi::graphresult(), bgi::kInvalidDriver);
}

// After closing, the drawing calls must leave raster and palette alone, yet the screen object can
// still be read. The mode set left all 640 x 480 pixels at 0, so a single stray pixel would lower
// the count.
TEST(Closed, DrawingAfterClosegraphDoesNothing) {
  ASSERT_TRUE(gt::open(9, 2));
  bgi::closegraph();
  EXPECT_FALSE(bgi::screen().open);
  bgi::setcolor(5);
  bgi::bar(0, 0, 639, 479);
  const int line[] = {0, 0, 639, 479};
  bgi::drawpoly(2, line);
  const int tri[] = {0, 0, 100, 0, 0, 100};
  bgi::fillpoly(3, tri);
  bgi::setbkcolor(7);
  EXPECT_EQ(bgi::graphresult(), bgi::kNoInitGraph);
  EXPECT_EQ(gt::count(0), 640L * 480) << "the raster stays as it was";
  EXPECT_EQ(bgi::screen().palette[0], 0);
}

}  // namespace
