// rastel -T -P on metafiles written by real programs (binary, clear text,
// NCAR's gmeta), against each program's own raster of
// the same plot at the same size: the background colour equal, every colour that covers at
// least 1 % of the program's picture present, and the ink within a factor of 1.5 of the
// program's. Ink is measured alike in both pictures: each pixel counts by how far it stands
// from the background (its largest difference in red, green or blue, over 255), so that the
// edge pixels an anti-aliased drawing shades count for what they cover.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/ppm.h"
#include "support/run.h"
#include "tests/rastel/rastelrun.h"

namespace {

/// One producer's plot: a shell script run in a scratch folder writes "pic.cgm" and the
/// producer's own raster "ref" of width × height pixels (PNG or PNM).
struct Producer {
  const char* name;
  const char* program;  ///< must be installed (scripts/deps installs it)
  const char* package;
  const char* script;
  int width, height;
  const char* missing;  ///< what the renderer still lacks for this case, or null
  /// How far the ink may stand from the producer's, as a factor either way.
  double inkFactor = 1.5;
};

// NCL's own PNG draws a scaled line width of 1 at about half a pixel in a 480-pixel
// picture, rastel at one pixel (ISO leaves the nominal width to the device): NCAR's thick
// lines ink up to twice what NCL's raster shows.
constexpr double kNcarLines = 2.2;

// gnuplot's cgm terminal has a fixed colour table and takes the nearest entry for any other
// colour, so its plots here name colours of that table (sea green, royal blue, brown).
const Producer kProducers[] = {
    {"gnuplot_lines_boxes", "/usr/bin/gnuplot", "gnuplot-nox",
     "printf 'set terminal cgm color solid\\nset output \"pic.cgm\"\\n"
     "plot sin(x) title \"sine\", cos(x) with boxes fill solid lc rgb \"#2E8B57\" title \"cos\"\\n"
     "set terminal png size 640,462\\nset output \"ref\"\\nreplot\\n' > p.gp && gnuplot p.gp",
     640, 462, nullptr},
    {"gnuplot_points_areas", "/usr/bin/gnuplot", "gnuplot-nox",
     "printf 'set terminal cgm color solid\\nset output \"pic.cgm\"\\nset key off\\n"
     "set label \"Kelvane\" at 0,0.5\\nset samples 40\\n"
     "plot sin(x) with filledcurves y1=0 lc rgb \"#4169E1\", cos(x) with points pt 7 ps 2 "
     "lc rgb \"#A52A2A\"\\nset terminal png size 640,462\\nset output \"ref\"\\nreplot\\n' "
     "> p.gp && gnuplot p.gp",
     640, 462, nullptr},
    {"gnuplot_objects", "/usr/bin/gnuplot", "gnuplot-nox",
     "printf 'set terminal cgm color solid\\nset output \"pic.cgm\"\\nset key off\\n"
     "set object 1 circle at 0,0 size 3 fc rgb \"#FF0000\" fs solid\\n"
     "set object 2 rect from -8,-0.5 to -4,0.5 fc rgb \"#0000FF\" fs solid\\n"
     "set xrange [-10:10]\\nplot sin(x) lw 3 lc rgb \"#000000\", 0.5*x lc rgb \"#228B22\"\\n"
     "set terminal png size 640,462\\nset output \"ref\"\\nreplot\\n' > p.gp && gnuplot p.gp",
     640, 462, nullptr},
    {"gnuplot_labels_grid", "/usr/bin/gnuplot", "gnuplot-nox",
     "printf 'set terminal cgm color dashed\\nset output \"pic.cgm\"\\n"
     "set title \"Harbour tides\"\\nset xlabel \"hour\"\\nset ylabel \"metres\"\\n"
     "set grid\\nplot [0:24] 2+sin(x/2) lw 2 lc rgb \"#0000FF\" title \"tide\"\\n"
     "set terminal png size 640,462\\nset output \"ref\"\\nreplot\\n' > p.gp && gnuplot p.gp",
     640, 462, nullptr},
    {"graph", "/usr/bin/graph", "plotutils",
     "printf '0 0\\n1 1\\n2 0.5\\n3 2\\n4 1.5\\n' > d.txt && "
     "graph -T cgm -C -m 1 -q 0.3 d.txt > pic.cgm && "
     "graph -T png --bitmap-size 480x480 -C -m 1 -q 0.3 d.txt > ref",
     480, 480, nullptr},
    {"plot", "/usr/bin/plot", "plotutils",
     "printf '0 0\\n1 1\\n2 0.5\\n3 2\\n4 1.5\\n' > d.txt && "
     "graph -T meta -C -S 3 -W 0.01 d.txt > d.meta && plot -T cgm d.meta > pic.cgm && "
     "plot -T png --bitmap-size 480x480 d.meta > ref",
     480, 480, nullptr},
    {"graph_markers", "/usr/bin/graph", "plotutils",
     "printf '0 0\\n1 1\\n2 0.5\\n3 2\\n4 1.5\\n' > d.txt && "
     "graph -T cgm -C -S 4 0.06 -m 2 -W 0.01 d.txt > pic.cgm && "
     "graph -T png --bitmap-size 480x480 -C -S 4 0.06 -m 2 -W 0.01 d.txt > ref",
     480, 480, nullptr},
    {"pic2plot", "/usr/bin/pic2plot", "plotutils",
     "printf '.PS\\nbox \"box\" fill 0.3\\narrow\\ncircle \"circle\" rad 0.5\\narrow\\n"
     "ellipse \"ellipse\"\\nmove down 1 from 1st box.s\\nline right 2 then up 0.5 dashed\\n"
     "spline right 1 then down 0.5\\n.PE\\n' > p.pic && "
     "pic2plot -T cgm p.pic > pic.cgm && pic2plot -T png --bitmap-size 480x480 p.pic > ref",
     480, 480, nullptr},
    {"pic2plot_curves", "/usr/bin/pic2plot", "plotutils",
     "printf '.PS\\ncircle rad 0.6 \"A\"\\nmove\\nellipse wid 1.5 ht 0.8\\nmove\\n"
     "box wid 1 ht 1 dotted\\nmove down 1.5 from 1st circle.s\\narc cw rad 0.7\\n"
     "line dashed right 1.5\\narrow up 1\\n.PE\\n' > p.pic && "
     "pic2plot -T cgm p.pic > pic.cgm && pic2plot -T png --bitmap-size 480x480 p.pic > ref",
     480, 480, nullptr},
    {"pstoedit", "/usr/bin/pstoedit", "pstoedit",
     "printf '%%!PS-Adobe-3.0\\n/Helvetica findfont 24 scalefont setfont\\n"
     "0.2 0.4 0.8 setrgbcolor newpath 20 20 moveto 200 20 lineto 200 150 lineto 20 150 lineto "
     "closepath fill\\n0.9 0.1 0.1 setrgbcolor 8 setlinewidth newpath 300 150 80 0 360 arc "
     "stroke\\n0 0.6 0 setrgbcolor newpath 50 200 moveto 100 290 200 290 250 200 curveto "
     "250 250 lineto closepath fill\\n0 0 0 setrgbcolor 50 170 moveto (Kelvane) show\\n"
     "showpage\\n' > p.ps && pstoedit -q -f plot-cgm p.ps pic.cgm && "
     "pstoedit -q -f plot-pnm p.ps ref",
     570, 570, nullptr},
    {"pstoedit_dashes_turned_text", "/usr/bin/pstoedit", "pstoedit",
     "printf '%%!PS-Adobe-3.0\\n/Helvetica findfont 30 scalefont setfont\\n"
     "0 0 0.6 setrgbcolor 4 setlinewidth [20 10] 0 setdash newpath 40 40 moveto 400 300 "
     "lineto stroke\\n[] 0 setdash 0.8 0.5 0 setrgbcolor newpath 300 60 moveto 380 60 lineto "
     "340 140 lineto closepath fill\\n0 0 0 setrgbcolor gsave 100 120 translate 40 rotate "
     "0 0 moveto (Turned) show grestore\\nshowpage\\n' > p.ps && "
     "pstoedit -q -f plot-cgm p.ps pic.cgm && pstoedit -q -f plot-pnm p.ps ref",
     570, 570, nullptr},
    // NCAR Graphics is heavy to install: its files are fixtures (tests/rastel/fixtures/ncar,
    // MADE.txt tells how they were made), the gmeta records and the CGM inside them.
    {"ncar_gmeta_xy", "/bin/cp", "coreutils",
     "cp \"$FIXTURES/ncar/ncar-xy.ncgm\" pic.cgm && cp \"$FIXTURES/ncar/ncar-xy.png\" ref", 480,
     480, nullptr, kNcarLines},
    {"ncar_gmeta_fill", "/bin/cp", "coreutils",
     "cp \"$FIXTURES/ncar/ncar-fill.ncgm\" pic.cgm && cp \"$FIXTURES/ncar/ncar-fill.png\" ref", 480,
     480, nullptr},
    {"ncar_cgm_xy", "/bin/cp", "coreutils",
     "cp \"$FIXTURES/ncar/ncar-xy.cgm\" pic.cgm && cp \"$FIXTURES/ncar/ncar-xy.png\" ref", 480, 480,
     nullptr, kNcarLines},
    // Clear text.
    {"fig2dev_clear_text", "/usr/bin/fig2dev", "fig2dev",
     "fig2dev -L cgm \"$FIXTURES/fig/shapes.fig\" pic.cgm && "
     "fig2dev -L png -m 1.5 \"$FIXTURES/fig/shapes.fig\" ref",
     489, 426, nullptr},
    {"graph_clear_text", "/usr/bin/graph", "plotutils",
     "printf '0 0\\n1 1\\n2 0.5\\n3 2\\n4 1.5\\n' > d.txt && "
     "CGM_ENCODING=clear_text graph -T cgm -C -m 1 -q 0.3 d.txt > pic.cgm && "
     "graph -T png --bitmap-size 480x480 -C -m 1 -q 0.3 d.txt > ref",
     480, 480, nullptr},
};

/// Names the case in test output.
void PrintTo(const Producer& p, std::ostream* os) { *os << p.name; }

using Colour = uint32_t;

// Pixels per exact colour. The counts are doubles so that they divide into shares of the area
// without casts.
std::map<Colour, double> histogram(const kt::Ppm& image) {
  std::map<Colour, double> counts;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) ++counts[image.at(x, y)];
  }
  return counts;
}

// Gives the background under the assumption that it covers more pixels than any other single
// colour. On a tie the lowest colour value wins, since the map is walked in ascending order and
// only a larger count replaces the best; an empty map gives 0.
Colour mostCommon(const std::map<Colour, double>& counts) {
  Colour best = 0;
  double most = -1;
  for (const auto& [colour, count] : counts) {
    if (count > most) best = colour, most = count;
  }
  return best;
}

/// Colours within this distance in each of red, green and blue count as the same: colour
/// values pass through the metafile's colour precision on the way.
constexpr int kTolerance = 8;

// The limit holds for each channel by itself and includes 8: 2E8B57 and 368B4F are near, while
// 2E8B57 and 378B57, 9 apart in red, are not.
bool near(Colour a, Colour b) {
  for (int shift : {16, 8, 0}) {
    // Both channels become int before the subtraction; in unsigned arithmetic a negative
    // difference would wrap to a huge value.
    int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
    if (d > kTolerance || d < -kTolerance) return false;
  }
  return true;
}

// Adds up all shades around the colour, so a fill that the metafile's precision shifted slightly
// still counts. One shade may count towards several reference colours that lie close together.
double countNear(const std::map<Colour, double>& counts, Colour colour) {
  double n = 0;
  for (const auto& [c, count] : counts) n += near(c, colour) ? count : 0;
  return n;
}

/// The ink of a picture's colours: each pixel by its largest difference from the background.
double ink(const std::map<Colour, double>& counts, Colour background) {
  double total = 0;
  for (const auto& [c, count] : counts) {
    int most = 0;
    for (int shift : {16, 8, 0}) {
      int d =
          static_cast<int>((c >> shift) & 0xFF) - static_cast<int>((background >> shift) & 0xFF);
      most = std::max(most, d < 0 ? -d : d);
    }
    total += count * most / 255.0;
  }
  return total;
}

std::string hex(Colour c) {
  // Room for the six digits of a 24-bit colour and the terminating null.
  char text[8];
  std::snprintf(text, sizeof text, "%06X", c);
  return text;
}

class Producers : public testing::TestWithParam<Producer> {};

TEST_P(Producers, MatchTheirOwnRendering) {
  const Producer& p = GetParam();
  ASSERT_TRUE(kt::exists(p.program))
      << p.program << " missing: scripts/deps installs " << p.package;
  if (p.missing != nullptr) GTEST_SKIP() << "the renderer lacks " << p.missing;
  kt::TempDir dir;
  kt::RunOptions options;
  options.cwd = dir.path();
  options.timeoutSeconds = 120;
  options.env = {"FIXTURES=" + kt::source("tests/rastel/fixtures")};
  kt::RunResult made = kt::run({"/bin/sh", "-c", p.script}, options);
  ASSERT_EQ(made.exitCode, 0) << made.err;
  kt::Ppm ref = kt::parsePpm(kt::readFile(dir / "ref"));
  if (ref.width == 0) ref = kt::netpbm("pngtopnm", dir / "ref");
  ASSERT_EQ(ref.width, p.width);
  ASSERT_EQ(ref.height, p.height);

  kt::RunResult drawn = kt::rastelIn(dir, {"-T", "-P", "-W", std::to_string(p.width - 1), "-H",
                                           std::to_string(p.height - 1), "pic.cgm"});
  ASSERT_EQ(drawn.exitCode, 0) << drawn.out << drawn.err;
  kt::Ppm ours = kt::netpbm("pngtopnm", dir / "pic.png");
  ASSERT_GT(ours.width, 0) << "no PNG";

  const std::map<Colour, double> refCounts = histogram(ref), ourCounts = histogram(ours);
  const Colour background = mostCommon(refCounts);
  EXPECT_EQ(hex(mostCommon(ourCounts)), hex(background)) << "background";

  const double refArea = static_cast<double>(ref.width) * ref.height;
  const double ourArea = static_cast<double>(ours.width) * ours.height;
  for (const auto& [colour, count] : refCounts) {
    if (colour == background || count < refArea / 100) continue;
    EXPECT_GE(countNear(ourCounts, colour), ourArea / 1000)
        << "colour " << hex(colour) << " covers " << 100 * count / refArea << " % of theirs";
  }

  const double refInk = ink(refCounts, background) / refArea;
  const double ourInk = ink(ourCounts, background) / ourArea;
  EXPECT_GT(refInk, 0.0);
  EXPECT_LE(ourInk, refInk * p.inkFactor)
      << "inked " << ourInk << " of ours, " << refInk << " of theirs";
  EXPECT_GE(ourInk, refInk / p.inkFactor)
      << "inked " << ourInk << " of ours, " << refInk << " of theirs";
}

// GoogleTest builds the test's name from this, so names in the table have to be unique and keep to
// letters, digits and underscores.
std::string producerName(const testing::TestParamInfo<Producer>& p) { return p.param.name; }

INSTANTIATE_TEST_SUITE_P(Real, Producers, testing::ValuesIn(kProducers), producerName);

}  // namespace
