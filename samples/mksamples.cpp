// Writes the bundled sample metafiles: a clip-art picture in the maker's own
// format (standard colour indexes, "Clipharbor Metafile No. 3"), and the same
// kind of picture as it stands after a rewrite for a direct-colour application.
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "formats/encoding.h"

namespace {

using Words = std::vector<int16_t>;

void element(std::FILE* f, int code, const Words& w) {
  cgm::writeWordElement(f, code, w.data(), w.size());
}

/// Points of a regular star or polygon around (cx, cy).
Words ring(int cx, int cy, int r1, int r2, int n) {
  Words w;
  for (int i = 0; i < n; ++i) {
    double a = 2 * M_PI * i / n;
    int r = i % 2 == 0 ? r1 : r2;
    w.push_back(static_cast<int16_t>(cx + std::lround(r * std::cos(a))));
    w.push_back(static_cast<int16_t>(cy + std::lround(r * std::sin(a))));
  }
  return w;
}

/// A colour as the file gives it: one index, or red, green and blue.
using Colour = Words;

struct Style {
  const char* description;
  Words colourSettings[3];  // maximum index, value extent, selection mode
  Colour background;
  bool colourTable;
  Colour colours[13];  // by standard colour number
};

void picture(std::FILE* f, const Style& s) {
  cgm::writeStringElement(f, cgm::kBeginMetafile, "KELVANE SAMPLE");
  element(f, 101, {1});
  cgm::writeStringElement(f, cgm::kMetafileDescription, s.description);
  element(f, cgm::kMetafileElementsList, {3, 0, 1, 4, 7, 4, 1});
  element(f, 109, s.colourSettings[0]);
  element(f, 110, s.colourSettings[1]);
  element(f, 202, s.colourSettings[2]);
  cgm::writeStringElement(f, cgm::kBeginPicture, "HARBOUR");
  element(f, 206, {0, 0, 1000, 800});
  element(f, 207, s.background);
  cgm::writeHeader(f, cgm::kBeginPictureBody, 0);
  element(f, 306, {1});
  if (s.colourTable) {
    element(f, 534, {1,  0, 0,  0, 0,  14,  79,  0,  63, 0,   71, 0,  0,  100, 14, 0,   79,  40, 14,
                     44, 0, 44, 0, 92, 100, 100, 83, 0,  100, 60, 46, 38, 44,  76, 100, 100, 100});
  }
  // Sky, sea, sun, hull, sail, flag and a few lines of rigging and waves.
  struct Shape {
    int fill, edge, style, hatch;
    Words points;
  };
  const Shape shapes[] = {
      {8, 1, 1, 0, {0, 300, 1000, 300, 1000, 800, 0, 800}},
      {2, 2, 3, 5, {0, 0, 1000, 0, 1000, 300, 0, 300}},
      {9, 5, 1, 0, ring(820, 660, 90, 60, 16)},
      {6, 1, 1, 0, {250, 260, 750, 260, 680, 170, 320, 170}},
      {12, 1, 0, 0, {500, 290, 500, 640, 300, 290}},
      {4, 1, 3, 1, {510, 640, 600, 610, 510, 580}},
      {10, 7, 3, 6, {520, 290, 520, 560, 680, 290}},
      {3, 3, 1, 0, ring(130, 120, 60, 40, 10)},
  };
  for (const Shape& sh : shapes) {
    element(f, 523, s.colours[sh.fill]);
    element(f, 529, s.colours[sh.edge]);
    element(f, 530, {1});
    element(f, 522, {static_cast<int16_t>(sh.style)});
    if (sh.style == 3) element(f, 524, {static_cast<int16_t>(sh.hatch)});
    element(f, cgm::kPolygon, sh.points);
  }
  element(f, 503, {4});
  element(f, 504, s.colours[1]);
  element(f, cgm::kPolyline, {500, 640, 500, 700});
  element(f, 504, s.colours[11]);
  element(f, cgm::kPolyline, {40, 230, 120, 250, 200, 230, 280, 250, 360, 230});
  element(f, cgm::kPolyline, {640, 120, 720, 140, 800, 120, 880, 140, 960, 120});
  cgm::writeHeader(f, cgm::kEndPicture, 0);
  cgm::writeHeader(f, cgm::kEndMetafile, 0);
}

bool write(const std::string& path, const Style& s) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return false;
  picture(f, s);
  return std::fclose(f) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string dir = argc > 1 ? argv[1] : ".";
  const Style clipart{
      "Clipharbor Metafile No. 3",
      {{16}, {0, 0, 0, 100, 100, 100}, {0}},
      {100, 100, 100},
      true,
      {{0}, {1}, {2}, {3}, {4}, {5}, {6}, {7}, {8}, {9}, {10}, {11}, {12}},
  };
  // The same picture as it stands after a rewrite for Applause II: colours as
  // red, green and blue, the format tag recording target 04.
  const Style applause{
      "Clipharbor Metafile No. 3           TINTWORK/004",
      {{32}, {0, 0, 0, 255, 255, 255}, {1}},
      {168, 168, 168},
      false,
      {{0, 0, 0},
       {0, 0, 0},
       {0, 0, 255},
       {0, 128, 0},
       {191, 0, 0},
       {255, 36, 0},
       {201, 102, 36},
       {191, 0, 191},
       {0, 255, 255},
       {255, 255, 0},
       {255, 194, 166},
       {0, 128, 255},
       {255, 255, 255}},
  };
  bool ok = write(dir + "/harbour.cgm", clipart) && write(dir + "/harbour-applause.cgm", applause);
  return ok ? 0 : 1;
}
