/*
 * Reads a picture body ahead to find the box of its points, then seeks back so that the real
 * drawing can start from the same place. Setting elements are applied to a private Drawing,
 * because a change of precision alters how later points must be read; other elements go to
 * addPoints, which picks their layout from a table. A scan cut short still returns the box
 * gathered so far.
 */
#include "rastel/true/bbox.h"

#include <algorithm>
#include <cmath>

#include "rastel/true/element.h"
#include "rastel/true/primitives.h"
#include "rastel/true/settings.h"

namespace rastel::truecolour {

namespace {

/// A box that grows by points.
struct Box {
  // The corners start inverted, so the first point sets both, and empty() holds until then.
  Point low{INFINITY, INFINITY}, high{-INFINITY, -INFINITY};
  void add(Point p) {
    // One infinite coordinate would make the whole box useless, so such points are left out.
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
    low = {std::min(low.x, p.x), std::min(low.y, p.y)};
    high = {std::max(high.x, p.x), std::max(high.y, p.y)};
  }
  void addAround(Point c, double r) {
    add({c.x - r, c.y - r});
    add({c.x + r, c.y + r});
  }
  bool empty() const { return low.x > high.x; }
};

/// How an element's points are found.
enum class Layout {
  AllPoints,
  AfterEnum,
  PointFlagPairs,
  Text,
  RestrictedText,
  Circle,
  CentreArc,
  Ellipse,
  CornerPoints
};
struct PointsRow {
  int code;
  Layout layout;
};
constexpr PointsRow kPointRows[] = {
    {401, Layout::AllPoints},      {402, Layout::AllPoints},      {403, Layout::AllPoints},
    {404, Layout::Text},           {405, Layout::RestrictedText}, {407, Layout::AllPoints},
    {408, Layout::PointFlagPairs}, {409, Layout::CornerPoints},   {411, Layout::AllPoints},
    {412, Layout::Circle},         {413, Layout::AllPoints},      {414, Layout::CornerPoints},
    {415, Layout::CentreArc},      {416, Layout::CentreArc},      {417, Layout::Ellipse},
    {418, Layout::Ellipse},        {419, Layout::Ellipse},        {420, Layout::CentreArc},
    {426, Layout::AfterEnum},
};

void addPoints(const Element& e, const Precisions& precisions, Box& box) {
  const PointsRow* row = nullptr;
  for (const PointsRow& r : kPointRows) {
    if (r.code == e.code) row = &r;
  }
  if (row == nullptr) return;
  Params p(e.data, precisions);
  switch (row->layout) {
    case Layout::AfterEnum:
      p.e();
      [[fallthrough]];
    case Layout::AllPoints:
      for (const Point& point : readPoints(p)) box.add(point);
      break;
    case Layout::PointFlagPairs:
      while (p.remaining() > 0) {
        Point point = p.p();
        p.e();
        // A pair cut off by the end of the data is not counted.
        if (p.ok()) box.add(point);
      }
      break;
    case Layout::RestrictedText:
      // The width and height of the text box come before its position.
      p.vdc();
      p.vdc();
      [[fallthrough]];
    case Layout::Text:
      // Only the position counts, not the room the characters take.
      box.add(p.p());
      break;
    case Layout::Circle: {
      Point c = p.p();
      box.addAround(c, std::fabs(p.vdc()));
      break;
    }
    case Layout::CentreArc: {
      Point c = p.p();
      // The start and end vectors stand between the centre and the radius. The full circle is then
      // taken, so the box may be larger than the arc.
      for (int k = 0; k < 4; ++k) p.vdc();
      box.addAround(c, std::fabs(p.vdc()));
      break;
    }
    case Layout::Ellipse: {
      Point c = p.p(), a = p.p(), b = p.p();
      // No point of the ellipse lies farther from the centre than the two half-diameters added:
      // lengths 3 and 4 give a reach of 7.
      double r = std::hypot(a.x - c.x, a.y - c.y) + std::hypot(b.x - c.x, b.y - c.y);
      box.addAround(c, r);
      break;
    }
    case Layout::CornerPoints:
      for (int k = 0; k < 3; ++k) box.add(p.p());
      break;
  }
}

}  // namespace

std::optional<std::pair<Point, Point>> pictureBox(std::FILE* in, const PictureState& state) {
  long start = std::ftell(in);
  if (start < 0) return std::nullopt;
  Drawing scan;
  // A copy, so settings met during the scan do not reach the caller's state.
  scan.now = state;
  Box box;
  Element e;
  // Codes are class * 100 + identifier: 5 is End Picture and 2 End Metafile.
  while (readElement(in, e) == ElementRead::Ok && e.code != 5 && e.code != 2) {
    if (!applySetting(scan, e)) addPoints(e, scan.now.precisions, box);
    if (scan.status != 0) break;
  }
  std::clearerr(in);
  if (std::fseek(in, start, SEEK_SET) != 0) return std::nullopt;
  if (box.empty()) return std::nullopt;
  return std::pair{box.low, box.high};
}

}  // namespace rastel::truecolour
