// Figures for the drawing layer and the PCX writer: full-screen bars, a 1023-point
// polygon, many short and long lines, and full-screen PCX files. Prints one table row
// per job; not a test.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "platform/graphics/graphics.h"
#include "platform/pcx/pcx.h"

namespace {

// Runs the job the given number of times and prints the total and the mean. The count must not be
// zero, since the total is divided by it.
void row(const char* job, int times, const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < times; ++i) work();
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  std::printf("| %s | %d | %.3f s | %.1f us |\n", job, times, took.count(),
              took.count() * 1e6 / times);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string out = argc > 1 ? argv[1] : "/tmp/kelvane-bench.pcx";
  int driver = bgi::kVGA, mode = 2;
  bgi::registerbgidriver(bgi::kEgaVgaDriver);
  bgi::initgraph(&driver, &mode, "");
  if (bgi::graphresult() != bgi::kOk) return 1;

  std::vector<int> star;
  for (int i = 0; i < 1023; ++i) {
    // The points make seven turns, about 146 to a turn, alternating between radius 120 and 230.
    // Around (320, 240) that keeps y within 10 to 470, so nothing of the star is clipped.
    const double a = i * 2 * M_PI * 7 / 1023, r = i % 2 ? 230 : 120;
    star.push_back(320 + static_cast<int>(r * std::cos(a)));
    star.push_back(240 + static_cast<int>(r * std::sin(a)));
  }
  std::printf("| job | times | total | each |\n|---|---|---|---|\n");
  row("bar 640 x 480, solid", 1000, [] { bgi::bar(0, 0, 639, 479); });
  const char pattern[8] = {'\x88', '\x50', '\x20', '\x50', '\x88', '\x05', '\x02', '\x05'};
  // The pattern stays set for the fillpoly job below, which therefore measures a patterned fill
  // and not a solid one.
  bgi::setfillpattern(pattern, 4);
  row("bar 640 x 480, pattern", 1000, [] { bgi::bar(0, 0, 639, 479); });
  row("fillpoly 1023 points", 200, [&] { bgi::fillpoly(1023, star.data()); });
  bgi::setlinestyle(0, 0, 3);
  row("drawpoly 1023 points, 3 thick", 200, [&] { bgi::drawpoly(1023, star.data()); });
  bgi::setlinestyle(0, 0, 1);
  row("line corner to corner", 100000, [] {
    const int p[] = {0, 0, 639, 479};
    bgi::drawpoly(2, p);
  });
  pcx::GXSETDISPLAY(7);
  pcx::GXMODECHECK(0);
  int result = 0;
  // Return codes are OR-ed together, so one failing run out of the 100 is enough to make the
  // program exit with 1. The same file is written each time and removed afterwards.
  row("PCX file 640 x 480 x 16", 100,
      [&] { result |= pcx::PCXDISPLAYFILE(out.c_str(), 0, 0, 639, 479, 0); });
  std::remove(out.c_str());
  return result == 0 ? 0 : 1;
}
