// The road in a real 80 x 25 terminal: scripts/convert asks its line-art
// question there and the answer typed decides the rebuilt metafile.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "road_support.h"
#include "terminal.h"

namespace {

using road::Element;

// Converts a sample to line art, then converts that result again inside a tmux terminal, where the
// question is answered with y. Shell redirections carry stderr and the exit status out as files,
// while progress text is read from the captured screen. The rebuilt metafile is then listed and
// its elements checked for colour.
TEST(RoadScreen, LineArtAskedAgainIsColouredOnYes) {
  if (!kt::exists("/usr/bin/tmux")) GTEST_SKIP() << "tmux is not installed";
  kt::TempDir dir;
  ASSERT_EQ(road::Convert(road::Sample("harbour.cgm"), "ZTK", dir / "line.cgm").exitCode, 0);

  e2e::Terminal term(dir.path());
  // The sleep keeps the shell alive after exit.txt is written, so the screen can still be
  // captured; BOAT after ZTK shows up there as "Converting BOAT".
  ASSERT_TRUE(term.start("cd " + dir.path() + " && " + road::BinEnv() + " " +
                         kt::source("scripts/convert") +
                         " line.cgm ZTKBOAT coloured.cgm 2>err.txt; echo $? > exit.txt; sleep 60"));
  ASSERT_TRUE(term.waitFor("Would you like to randomly color image? (y/n)")) << term.capture();
  EXPECT_NE(term.capture().find("Selected CGM already formatted for use as line art."),
            std::string::npos);
  EXPECT_FALSE(kt::exists(dir / "exit.txt"));  // waits for the answer
  term.sendKeys("y");
  ASSERT_TRUE(e2e::WaitForFile(dir / "exit.txt")) << term.capture();
  EXPECT_EQ(kt::readFile(dir / "exit.txt"), "0\n");
  EXPECT_EQ(kt::readFile(dir / "err.txt"), "");
  const std::string screen = term.capture();
  EXPECT_NE(screen.find("Converting BOAT"), std::string::npos) << screen;
  EXPECT_NE(screen.find("Output format: Morrowgate, Inc."), std::string::npos);
  EXPECT_NE(screen.find("Rebuilding metafile ..."), std::string::npos);

  const road::Listing listing = road::List(dir / "coloured.cgm");
  ASSERT_EQ(listing.exitCode, 0);
  const auto elements = road::Elements(listing.lines);
  size_t shapes = 0;
  for (size_t i = 0; i < elements.size(); ++i) {
    if (elements[i].code == 102) {
      EXPECT_EQ(elements[i].data.at(0), road::Tagged('r', "15"));
    }
    if (elements[i].code == 522) {
      EXPECT_EQ(road::Ints(elements[i].data.at(0)), std::vector<int>{1});
    }
    if (elements[i].code != 407) continue;
    ++shapes;
    // At index 0, i - 1 would wrap round, as size_t is unsigned.
    ASSERT_GT(i, 0u);
    EXPECT_EQ(elements[i - 1].code, 523) << "before shape " << shapes;
  }
  // With no shapes listed the loop would check no fill at all, so the count matters too.
  EXPECT_EQ(shapes, 8u);
  for (const char* name : {"tempcgm.txt", "newcgm.txt"}) EXPECT_FALSE(kt::exists(dir / name));
}

}  // namespace
