// The true rendering over small metafiles: reading, colour, attributes, each primitive at
// known coordinates, figures, clipping and pictures.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <memory>

#include "platform/font/font.h"
#include "rastel/true/drawing.h"
#include "rastel/true/run.h"
#include "truecgm.h"

namespace {

using namespace kt;
namespace tc = rastel::truecolour;

/// Solid interior in colour index `fill`.
std::string solid(int fill) { return el(522, w(1)) + el(523, b(fill)); }

TEST(TrueRead, PartitionsJoined) {
  // A polyline whose points come in two partitions draws as the whole one.
  std::string whole = el(401, pts({100, 100, 300, 100}));
  std::string parted =
      w(0x4000 | (1 << 5) | 31) + w(0x8000 | 4) + pts({100, 100}) + w(4) + pts({300, 100});
  TrueRun a = drawBytes(metafile({whole})), c = drawBytes(metafile({parted}));
  ASSERT_EQ(c.result.status, 0);
  EXPECT_EQ(c.vdc(200, 100), kBlack);
  EXPECT_EQ(a.pictures[0].rgb, c.pictures[0].rgb);
}

TEST(TrueRead, Statuses) {
  struct Case {
    const char* name;
    std::string bytes;
    int status;
    size_t pictures;
  };
  std::string begin = str(1, "t");
  const Case cases[] = {
      {"not a metafile", header(2, 0), tc::kNotMetafile, 0},
      {"integer precision 24", metafile({""}, el(104, w(24))), tc::kBadPrecision, 0},
      {"colour precision 32", metafile({""}, el(107, w(32))), tc::kBadPrecision, 0},
      {"index precision 8 read", metafile({""}, el(106, w(8))), 0, 1},
      {"cut inside picture", begin + str(3, "p") + header(4, 0) + header(401, 8) + w(1),
       tc::kCutShort, 1},
      {"no end metafile", begin + str(3, "p") + header(4, 0) + header(5, 0), tc::kCutShort, 1},
      // A length word that claims far more than the file holds allocates no more than it gives.
      {"huge claims",
       begin + str(3, "p") + header(4, 0) + w(0x4000 | (1 << 5) | 31) + w(0xFFFF) +
           std::string(100, 'x'),
       tc::kCutShort, 1},
      {"no picture", metafile({}), 0, 1},
  };
  for (const Case& c : cases) {
    TrueRun run = drawBytes(c.bytes);
    EXPECT_EQ(run.result.status, c.status) << c.name;
    EXPECT_EQ(run.pictures.size(), c.pictures) << c.name;
  }
}

TEST(TrueRead, RealVdcAndDefaults) {
  // VDC as 32-bit floating point; Metafile Defaults Replacement makes every picture solid
  // green; Index Precision 8 reads the Marker Type as one byte.
  auto f = [](float v) {
    uint32_t bits = std::bit_cast<uint32_t>(v);
    return w(static_cast<int>(bits >> 16)) + w(static_cast<int>(bits & 0xFFFF));
  };
  std::string descriptor = el(103, w(1)) + el(302, w(0) + w(9) + w(23)) + el(106, w(8)) +
                           el(112, el(522, w(1)) + el(523, b(3)));
  std::string body =
      el(411, f(0.1f) + f(0.1f) + f(0.5f) + f(0.5f)) + el(506, b(2)) + el(403, f(0.75f) + f(0.75f));
  TrueRun run = drawBytes(metafile({body}, descriptor, f(0) + f(0) + f(1) + f(1)));
  ASSERT_EQ(run.result.status, 0);
  // (0, 0)-(1, 1) fills the height: 480 pixels a unit, from x = 80.
  EXPECT_EQ(run.at(80 + 144, 480 - 144), 0x00FF00u);
  EXPECT_EQ(run.at(80 + 250, 480 - 250), kWhite);
  EXPECT_EQ(run.at(80 + 360, 480 - 360), kBlack);
  EXPECT_EQ(run.at(80 + 362, 480 - 362), kWhite);
}

TEST(TrueRead, HugeCoordinatesStaySafe) {
  // Real VDC far beyond the picture, infinities and not-a-number in every primitive, with a
  // tiny extent that makes the scale huge: drawn without fault (the sanitizers watch).
  auto f = [](float v) {
    uint32_t bits = std::bit_cast<uint32_t>(v);
    return w(static_cast<int>(bits >> 16)) + w(static_cast<int>(bits & 0xFFFF));
  };
  const float big = 3e38f, inf = std::numeric_limits<float>::infinity(),
              nan = std::numeric_limits<float>::quiet_NaN();
  std::string descriptor = el(103, w(1)) + el(302, w(0) + w(9) + w(23));
  std::string body = el(203, w(0)) + el(503, f(big)) + el(401, f(-big) + f(0) + f(big) + f(0.5f)) +
                     el(502, w(2)) + el(401, f(0) + f(-big) + f(0.5f) + f(big)) + el(522, w(1)) +
                     el(407, f(-big) + f(-big) + f(big) + f(0) + f(nan) + f(inf)) +
                     el(412, f(0.5f) + f(0.5f) + f(big)) + el(403, f(nan) + f(0.5f)) +
                     el(409, f(-big) + f(-big) + f(big) + f(big) + f(big) + f(-big) + w(1) + w(1) +
                                 w(8) + w(1) + b(2) + b(0)) +
                     el(515, f(big)) + el(404, f(big) + f(-big) + w(1) + b(1) + "A") +
                     el(426, w(2) + f(0) + f(0) + f(big) + f(big) + f(-big) + f(inf) + f(1) + f(1));
  for (const std::string& extent :
       {f(0) + f(0) + f(1) + f(1), f(0) + f(0) + f(1e-38f) + f(1e-38f)}) {
    std::unique_ptr<font::Face> face = font::Face::find();
    TrueRun run = drawBytes(metafile({body}, descriptor, extent), face.get());
    EXPECT_EQ(run.result.status, 0);
    EXPECT_EQ(run.pictures.size(), 1u);
  }
}

TEST(TrueColour, TablesAndDirect) {
  struct Case {
    const char* name;
    std::string descriptor, body;
    uint32_t inside;
  };
  std::string square = el(407, pts({100, 100, 200, 100, 200, 200, 100, 200}));
  const Case cases[] = {
      {"default table red", "", solid(2) + square, kRed},
      {"default table blue", "", solid(4) + square, kBlue},
      {"colour table", "", el(534, b(2) + b(10) + b(20) + b(30)) + solid(2) + square, 0x0A141E},
      {"direct", "", el(522, w(1)) + square, kBlack},
      {"index 0 is the background", "", solid(0) + square, kWhite},
  };
  for (const Case& c : cases) {
    TrueRun run = drawBytes(metafile({c.body}, c.descriptor));
    ASSERT_EQ(run.pictures.size(), 1u) << c.name;
    EXPECT_EQ(run.vdc(150, 150), c.inside) << c.name;
    EXPECT_EQ(run.vdc(50, 50), kWhite) << c.name;
  }
  // Direct colour at 16 bits scaled from a Colour Value Extent of 0 to 1000; a Background
  // Colour in the same terms.
  std::string descriptor =
      el(107, w(16)) + el(110, w(0) + w(0) + w(0) + w(1000) + w(1000) + w(1000));
  std::string picture = w(0) + w(0) + w(640) + w(480);
  std::string s = str(1, "t") + descriptor + str(3, "p") + el(206, picture) + el(202, w(1)) +
                  el(207, w(0) + w(0) + w(1000)) + header(4, 0) + el(522, w(1)) +
                  el(523, w(1000) + w(500) + w(0)) + square + header(5, 0) + header(2, 0);
  TrueRun run = drawBytes(s);
  EXPECT_EQ(run.vdc(150, 150), 0xFF8000u);
  EXPECT_EQ(run.vdc(50, 50), kBlue);
}

// With no colour precision declared, the length tells the widths: an 8-bit writer's colour
// index is one byte, a direct colour three; a writer of 16-bit words gives two and six.
TEST(TrueColour, WidthsByLength) {
  struct Case {
    const char* name;
    std::string descriptor, body;
    uint32_t inside, outside;
  };
  std::string square = el(407, pts({100, 100, 200, 100, 200, 200, 100, 200}));
  std::string fill = el(522, w(1));
  std::string direct = el(202, w(1));
  const Case cases[] = {
      {"8-bit index", "", fill + el(523, b(2)) + square, kRed, kWhite},
      {"16-bit index", "", fill + el(523, w(4)) + square, kBlue, kWhite},
      {"8-bit table", "", el(534, b(2) + b(10) + b(20) + b(30)) + fill + el(523, b(2)) + square,
       0x0A141E, kWhite},
      {"16-bit table", "",
       el(534, w(2) + w(0x0A0A) + w(0x1414) + w(0x1E1E) + w(0x2828) + w(0x3232) + w(0x3C3C)) +
           fill + el(523, w(3)) + square,
       0x28323C, kWhite},
      {"8-bit direct", "", direct + fill + el(523, b(255) + b(128) + b(0)) + square, 0xFF8000,
       kWhite},
      {"16-bit direct under an extent",
       el(110, pts({0, 0, 0, 100, 100, 100})) + el(207, w(0) + w(0) + w(100)),
       direct + fill + el(523, w(100) + w(50) + w(0)) + square, 0xFF8000, kBlue},
      {"8-bit extent and background",
       el(110, b(0) + b(0) + b(0) + b(100) + b(100) + b(100)) + el(207, b(0) + b(0) + b(100)),
       direct + fill + el(523, b(100) + b(0) + b(0)) + square, kRed, kBlue},
      {"declared 8 bits kept", el(108, w(8)), fill + el(523, w(258)) + square, kBlack, kWhite},
      // A listed and rebuilt 8-bit metafile keeps each pad byte as a parameter byte (NCAR's
      // are not even zero): an index read as a 16-bit word would be 256 or more.
      {"8-bit index with its pad", "", fill + el(523, b(2) + b(0x44)) + square, kRed, kWhite},
      {"8-bit table with its pad", "",
       el(534, b(2) + b(10) + b(20) + b(30) + b(40) + b(50) + b(60) + b(0xFF)) + fill +
           el(523, b(3) + b(0)) + square,
       0x28323C, kWhite},
  };
  for (const Case& c : cases) {
    TrueRun run = drawBytes(metafile({c.body}, c.descriptor));
    ASSERT_EQ(run.pictures.size(), 1u) << c.name;
    EXPECT_EQ(run.vdc(150, 150), c.inside) << c.name;
    EXPECT_EQ(run.vdc(50, 50), c.outside) << c.name;
  }
}

TEST(TrueFill, InteriorStyles) {
  std::string square = el(407, pts({100, 100, 300, 100, 300, 300, 100, 300}));
  // hollow: the outline in the fill colour, the inside untouched
  TrueRun hollow = drawBytes(metafile({el(523, b(2)) + square}));
  EXPECT_EQ(hollow.vdc(200, 200), kWhite);
  EXPECT_EQ(hollow.vdc(200, 100), kRed);
  // empty: nothing at all, unless the edge is visible
  TrueRun empty = drawBytes(metafile({el(522, w(4)) + el(523, b(2)) + square}));
  EXPECT_EQ(empty.inked(), 0);
  TrueRun edged = drawBytes(metafile({el(522, w(4)) + el(530, w(1)) + el(529, b(4)) + square}));
  EXPECT_EQ(edged.vdc(200, 200), kWhite);
  EXPECT_EQ(edged.vdc(300, 200), kBlue);
  // hatch 1: horizontal lines, every 8th row
  TrueRun hatch = drawBytes(metafile({el(522, w(3)) + el(524, w(1)) + el(523, b(1)) + square}));
  int rows = 0;
  for (int y = 110; y < 290; ++y) rows += hatch.vdc(200, y) == kBlack;
  EXPECT_GE(rows, 20);
  EXPECT_LE(rows, 24);
  EXPECT_EQ(hatch.vdc(150, 200), hatch.vdc(250, 200));
}

TEST(TrueFill, HatchLinesUpAcrossAreas) {
  // Crossed diagonal hatch over a square, and over its four quadrants split at pixels that
  // are no multiple of the spacing: each part's lines continue those of the whole.
  auto square = [](int x0, int y0, int x1, int y1) {
    return el(407, pts({x0, y0, x1, y0, x1, y1, x0, y1}));
  };
  std::string style = el(522, w(3)) + el(524, w(6)) + el(523, b(2));
  TrueRun whole = drawBytes(metafile({style + square(100, 100, 300, 300)}));
  TrueRun parts =
      drawBytes(metafile({style + square(100, 100, 173, 211) + square(173, 100, 300, 211) +
                          square(100, 211, 173, 300) + square(173, 211, 300, 300)}));
  EXPECT_GT(whole.inked(), 2000);
  EXPECT_LT(whole.inked(), 32000);
  EXPECT_EQ(whole.pictures.at(0).rgb, parts.pictures.at(0).rgb);
  // One-pixel hatch lines are whole pixels, as thin lines are: no shade between the colours.
  long shaded = 0;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) shaded += whole.at(x, y) != kWhite && whole.at(x, y) != kRed;
  EXPECT_EQ(shaded, 0);
}

TEST(TrueFill, PolygonSetHole) {
  // An outer ring and an inner one: odd-even leaves the hole open; edge flags 3 close.
  std::string set;
  for (auto [x, y, f] : std::vector<std::tuple<int, int, int>>{{100, 100, 1},
                                                               {400, 100, 1},
                                                               {400, 400, 1},
                                                               {100, 400, 3},
                                                               {200, 200, 1},
                                                               {300, 200, 1},
                                                               {300, 300, 1},
                                                               {200, 300, 3}}) {
    set += w(x) + w(y) + w(f);
  }
  TrueRun run = drawBytes(metafile({solid(2) + el(408, set)}));
  EXPECT_EQ(run.vdc(150, 150), kRed);
  EXPECT_EQ(run.vdc(250, 250), kWhite);
  EXPECT_EQ(run.vdc(350, 350), kRed);
}

TEST(TruePrimitives, KnownCoordinates) {
  struct Case {
    const char* name;
    std::string body;
    std::vector<std::pair<int, int>> inked, clear;
  };
  const Case cases[] = {
      {"polyline",
       el(401, pts({100, 100, 300, 100})),
       {{100, 100}, {200, 100}, {299, 100}},
       {{200, 102}}},
      {"disjoint polyline",
       el(402, pts({100, 100, 200, 100, 300, 100, 400, 100})),
       {{150, 100}, {350, 100}},
       {{250, 100}}},
      {"rectangle",
       solid(1) + el(411, pts({100, 100, 200, 150})),
       {{101, 101}, {199, 149}},
       {{201, 125}, {150, 152}}},
      {"circle",
       solid(1) + el(412, pts({320, 240, 50})),
       {{320, 240}, {365, 240}},
       {{372, 240}, {360, 280}}},
      {"ellipse",
       solid(1) + el(417, pts({320, 240, 420, 240, 320, 260})),
       {{410, 240}, {320, 255}},
       {{320, 265}, {430, 240}}},
      {"pie",
       solid(1) + el(416, pts({320, 240, 1, 0, 0, 1, 100}) + w(0)),
       {{350, 270}},
       {{290, 270}, {350, 210}}},
      {"chord",
       solid(1) + el(416, pts({320, 240, 1, 0, 0, 1, 100}) + w(1)),
       {{380, 300}},
       {{330, 250}}},
      {"arc 3 point",
       el(413, pts({220, 240, 320, 340, 420, 240})),
       {{320, 340}, {220, 240}},
       {{320, 140}, {320, 240}}},
      {"arc centre reversed",
       el(420, pts({320, 240, 1, 0, 0, 1, 100})),
       {{320, 140}, {220, 240}},
       {{390, 310}}},
      {"polybezier",
       el(426, w(1) + pts({100, 100, 100, 200, 300, 200, 300, 100})),
       {{200, 175}},
       {{200, 200}}},
      {"marker plus",
       el(506, w(2)) + el(403, pts({320, 240})),
       {{320, 240}, {322, 240}},
       {{322, 242}}},
      {"thick line",
       el(203, w(0)) + el(503, w(10)) + el(401, pts({100, 100, 300, 100})),
       {{200, 104}, {200, 96}},
       {{200, 107}}},
      {"cell array",
       el(409, pts({100, 100, 300, 300, 300, 100}) + w(2) + w(2) + w(8) + w(1) + b(2) + b(4) +
                   b(1) + b(3)),
       {{150, 150}, {250, 250}},
       {}},
  };
  for (const Case& c : cases) {
    TrueRun run = drawBytes(metafile({c.body}, "", w(0) + w(0) + w(640) + w(480)));
    ASSERT_EQ(run.result.status, 0) << c.name;
    for (auto [x, y] : c.inked) EXPECT_TRUE(run.inkNear(x, y)) << c.name << " " << x << "," << y;
    for (auto [x, y] : c.clear) EXPECT_EQ(run.vdc(x, y), kWhite) << c.name << " " << x << "," << y;
  }
}

TEST(TruePrimitives, CellColours) {
  // 2 × 2 cells: the first row (from P towards R) red, blue; the second black, green.
  std::string cells = el(409, pts({100, 100, 300, 300, 300, 100}) + w(2) + w(2) + w(8) + w(1) +
                                  b(2) + b(4) + b(1) + b(3));
  TrueRun run = drawBytes(metafile({cells}));
  EXPECT_EQ(run.vdc(150, 150), kRed);
  EXPECT_EQ(run.vdc(250, 150), kBlue);
  EXPECT_EQ(run.vdc(150, 250), kBlack);
  EXPECT_EQ(run.vdc(250, 250), 0x00FF00u);
}

TEST(TrueLines, Dashes) {
  // A dashed line has gaps; a solid one none.
  auto gaps = [](const std::string& body) {
    TrueRun run = drawBytes(metafile({body}));
    int count = 0;
    for (int x = 100; x < 500; ++x) count += run.vdc(x, 100) == kWhite;
    return count;
  };
  std::string line = el(401, pts({100, 100, 500, 100}));
  EXPECT_EQ(gaps(line), 0);
  EXPECT_GT(gaps(el(502, w(2)) + line), 80);
  EXPECT_GT(gaps(el(502, w(3)) + line), 200);
  // A defined type: cycle 40 units of 1 on, 1 off.
  EXPECT_NEAR(gaps(el(217, w(-1) + w(40) + w(1) + w(1)) + el(502, w(-1)) + line), 200, 25);
}

TEST(TrueLines, CapsJoinsMitreAndOffset) {
  // Lines 20 units wide (absolute): a horizontal one from (100, 100) to (300, 100) for the
  // caps; one turning at (300, 100) up to (300, 300) for the joins, whose outer corner is
  // (310, 90).
  std::string wide = el(203, w(0)) + el(503, w(20));
  std::string straight = el(401, pts({100, 100, 300, 100}));
  std::string turning = el(401, pts({100, 100, 300, 100, 300, 300}));
  auto fixed = [](int whole, int fraction) { return w(whole) + w(fraction); };
  struct Case {
    const char* name;
    std::string body;
    std::vector<std::pair<int, int>> inked, clear;
  };
  const Case cases[] = {
      {"butt cap", el(537, w(2) + w(1)) + straight, {{101, 100}}, {{95, 100}, {91, 109}}},
      {"round cap", el(537, w(3) + w(1)) + straight, {{95, 100}}, {{91, 109}}},
      {"square cap", el(537, w(4) + w(1)) + straight, {{95, 100}, {91, 109}}, {{88, 100}}},
      {"unspecified cap is round", straight, {{95, 100}}, {{91, 109}}},
      {"mitre join", el(538, w(2)) + turning, {{308, 92}, {303, 92}}, {}},
      {"round join", el(538, w(3)) + turning, {{303, 92}, {304, 97}}, {{308, 92}}},
      {"bevel join", el(538, w(4)) + turning, {{304, 97}}, {{308, 92}, {303, 92}}},
      // A right angle's mitre is 1.41 line widths long: a limit of 1.2 bevels it, 2 keeps it.
      {"mitre limit 1.2",
       el(319, fixed(1, 0x3333)) + el(538, w(2)) + turning,
       {{304, 97}},
       {{308, 92}}},
      {"mitre limit 2", el(319, fixed(2, 0)) + el(538, w(2)) + turning, {{308, 92}}, {}},
  };
  for (const Case& c : cases) {
    TrueRun run = drawBytes(metafile({wide + c.body}));
    ASSERT_EQ(run.result.status, 0) << c.name;
    for (auto [x, y] : c.inked) EXPECT_EQ(run.vdc(x, y), kBlack) << c.name << " " << x << "," << y;
    for (auto [x, y] : c.clear) EXPECT_EQ(run.vdc(x, y), kWhite) << c.name << " " << x << "," << y;
  }
  // A defined type of 20 on, 20 off (cycle 40): from x = 100 on at 115, off at 135; with an
  // initial offset of half the cycle the other way round. With Line Type Continuation
  // "continue", a second line goes on where the first (10 long) left the cycle; "restart"
  // and unspecified start it again.
  std::string dashes = el(217, w(-1) + w(40) + w(1) + w(1)) + el(502, w(-1));
  std::string line = el(401, pts({100, 100, 180, 100}));
  std::string two = el(401, pts({100, 200, 110, 200})) + el(401, pts({100, 100, 180, 100}));
  struct Phase {
    const char* name;
    std::string body;
    bool at115, at135;  ///< ink at (115, 100) and (135, 100)
  };
  const Phase phases[] = {
      {"no offset", line, true, false},
      {"offset a half", el(540, fixed(0, 0x8000)) + line, false, true},
      {"unspecified restarts", two, true, false},
      {"restart", el(539, w(3)) + two, true, false},
      {"continued", el(539, w(2)) + two, false, true},
  };
  for (const Phase& c : phases) {
    TrueRun run = drawBytes(metafile({dashes + c.body}));
    EXPECT_EQ(run.vdc(115, 100) == kBlack, c.at115) << c.name;
    EXPECT_EQ(run.vdc(135, 100) == kBlack, c.at135) << c.name;
    EXPECT_EQ(run.vdc(115, 100) == kWhite, !c.at115) << c.name;
  }
}

TEST(TrueFigure, OneAreaFilledAndEdged) {
  // A path of a polyline and a Bézier curve, closed by the figure and filled as one area.
  std::string figure = header(8, 0) + el(401, pts({100, 100, 300, 100})) +
                       el(426, w(2) + pts({300, 100, 300, 300, 100, 300, 100, 100})) + header(9, 0);
  TrueRun run = drawBytes(metafile({solid(2) + el(530, w(1)) + el(529, b(4)) + figure}));
  EXPECT_EQ(run.vdc(200, 150), kRed);
  EXPECT_EQ(run.vdc(200, 100), kBlue);
  EXPECT_EQ(run.vdc(50, 50), kWhite);
}

TEST(TrueClip, RectangleAndIndicator) {
  std::string clip = el(305, pts({0, 0, 200, 480}));
  std::string line = el(401, pts({100, 100, 300, 100}));
  TrueRun on = drawBytes(metafile({clip + line}));
  EXPECT_EQ(on.vdc(150, 100), kBlack);
  EXPECT_EQ(on.vdc(250, 100), kWhite);
  TrueRun off = drawBytes(metafile({clip + el(306, w(0)) + line}));
  EXPECT_EQ(off.vdc(250, 100), kBlack);
}

TEST(TruePlacement, ExtentOrDefaultExtent) {
  // A 100 × 100 extent fills the image height and is centred across: 4.8 pixels a unit.
  TrueRun fitted = drawBytes(
      metafile({solid(1) + el(411, pts({0, 0, 50, 50}))}, "", w(0) + w(0) + w(100) + w(100)));
  EXPECT_EQ(fitted.at(80 + 10, 470), kBlack);
  EXPECT_EQ(fitted.at(80 + 250, 470), kWhite);
  EXPECT_EQ(fitted.at(75, 470), kWhite);
  // A flipped extent flips the picture.
  TrueRun flipped = drawBytes(
      metafile({solid(1) + el(411, pts({0, 0, 50, 50}))}, "", w(0) + w(100) + w(100) + w(0)));
  EXPECT_EQ(flipped.at(90, 10), kBlack);
  // With no extent, the default extent of the VDC type: (0, 0)-(32767, 32767) for integer
  // VDC fills the image height, 480 / 32767 pixels a unit, centred across.
  TrueRun integer =
      drawBytes(metafile({solid(1) + el(411, pts({1000, 1000, 2000, 2000}))}, "", ""));
  EXPECT_EQ(integer.at(80 + 22, 480 - 22), kBlack);
  EXPECT_EQ(integer.at(80 + 10, 480 - 22), kWhite);
  EXPECT_EQ(integer.at(80 + 35, 480 - 22), kWhite);
  EXPECT_EQ(integer.at(320, 240), kWhite);
  // (0, 0)-(1, 1) for real VDC (fixed point 16+16: 0.25 is the words 0 and 16384).
  TrueRun real = drawBytes(metafile(
      {solid(1) + el(411, pts({0, 16384, 0, 16384, 0, 32768, 0, 32768}))}, el(103, w(1)), ""));
  EXPECT_EQ(real.at(80 + 180, 480 - 180), kBlack);
  EXPECT_EQ(real.at(80 + 100, 480 - 180), kWhite);
  EXPECT_EQ(real.at(80 + 260, 480 - 180), kWhite);
}

TEST(TruePictures, EachItsOwn) {
  TrueRun run = drawBytes(metafile({solid(2) + el(411, pts({0, 0, 640, 480})), ""}));
  ASSERT_EQ(run.pictures.size(), 2u);
  EXPECT_EQ(run.at(10, 10, 0), kRed);
  EXPECT_EQ(run.at(10, 10, 1), kWhite);
  EXPECT_EQ(tc::picturePath("out/a.pcx", false, 1), "out/a.pcx");
  EXPECT_EQ(tc::picturePath("out/a.pcx", true, 1), "out/a.png");
  EXPECT_EQ(tc::picturePath("out/a.pcx", false, 3), "out/a-3.pcx");
}

TEST(TrueText, DrawnWithFont) {
  std::unique_ptr<font::Face> face = font::Face::find();
  if (!face) GTEST_SKIP() << "no font on this machine";
  std::string text = el(515, w(40)) + el(404, pts({100, 200}) + w(1) + b(5) + "Hello");
  TrueRun run = drawBytes(metafile({text}), face.get());
  long ink = run.inked();
  EXPECT_GT(ink, 300);
  // Ink sits above the baseline and to the right of the start.
  EXPECT_EQ(run.vdc(95, 220), kWhite);
  // Centred alignment moves it left by half its advance: ink on both sides of the point.
  TrueRun centred =
      drawBytes(metafile({el(518, w(2) + w(0) + w(0) + w(0) + w(0) + w(0)) + text}), face.get());
  EXPECT_NEAR(static_cast<double>(centred.inked()), static_cast<double>(ink),
              static_cast<double>(ink) * 0.1);
  long left = 0, right = 0;
  for (int y = 150; y < 290; ++y) {
    for (int x = 0; x < 640; ++x) (x < 100 ? left : right) += centred.vdc(x, y) != kWhite;
  }
  EXPECT_GT(left, ink / 4);
  EXPECT_GT(right, ink / 4);
  TrueRun none = drawBytes(metafile({text}));
  EXPECT_TRUE(none.result.textSkipped);
  EXPECT_EQ(none.inked(), 0);
}

TEST(TrueText, RestrictedTextShrunkNeverEnlarged) {
  std::unique_ptr<font::Face> face = font::Face::find();
  if (!face) GTEST_SKIP() << "no font on this machine";
  std::string height = el(515, w(40)), at = pts({100, 200}) + w(1) + b(5) + "Hello";
  TrueRun plain = drawBytes(metafile({height + el(404, at)}), face.get());
  struct Case {
    const char* name;
    int width, height;
    bool ink;  ///< something is drawn
  };
  // A box without width or height shrinks the text to nothing.
  const Case cases[] = {
      {"0 x 0", 0, 0, false},       {"0 wide", 0, 40, false}, {"0 high", 400, 0, false},
      {"1 x 1", 1, 1, false},       {"narrow", 50, 40, true}, {"low", 400, 10, true},
      {"larger", 2000, 2000, true},
  };
  for (const Case& c : cases) {
    TrueRun run =
        drawBytes(metafile({height + el(405, w(c.width) + w(c.height) + at)}), face.get());
    long ink = run.inked();
    EXPECT_EQ(ink > 0, c.ink) << c.name;
    if (c.width >= 400 && c.height >= 40) {
      EXPECT_TRUE(run.pictures[0].rgb == plain.pictures[0].rgb) << c.name;
    } else if (c.ink) {
      EXPECT_LT(ink, plain.inked() / 2) << c.name;
      // No ink beyond the box, which starts at the point (left, base), but for the edge
      // pixels that anti-aliasing shades.
      long outside = 0;
      for (int y = 1; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
          outside += run.vdc(x, y) != kWhite && (x > 101 + c.width || y > 201 + c.height);
        }
      }
      EXPECT_EQ(outside, 0) << c.name;
    }
  }
}

}  // namespace
