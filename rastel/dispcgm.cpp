#include "rastel/dispcgm.h"

#include <cstdlib>

#include "formats/encoding.h"
#include "platform/graphics/graphics.h"
#include "rastel/console.h"
#include "rastel/placement.h"
#include "rastel/readcode.h"
#include "rastel/tables.h"

namespace rastel {

namespace {

/// The attribute elements and the variable each one sets.
struct AttributeElement {
  int code;
  int Attributes::*variable;
  bool absolute;  ///< the value is taken without its sign
};
constexpr AttributeElement kAttributeElements[] = {
    {503, &Attributes::line_width, false},     {504, &Attributes::line_color, false},
    {522, &Attributes::interior_style, false}, {523, &Attributes::fill_color, false},
    {524, &Attributes::hatch_index, true},     {528, &Attributes::edge_width, false},
    {529, &Attributes::edge_color, false},     {530, &Attributes::edge_visibility, false},
};

const AttributeElement* findAttribute(int code) {
  for (const AttributeElement& element : kAttributeElements) {
    if (element.code == code) return &element;
  }
  return nullptr;
}

/// Takes the first parameter word of an attribute element and skips the rest,
/// so that the walk stays in step with the element framing. An element without
/// parameters leaves the attribute as it was.
void readAttribute(State& state, std::FILE* CGMfile, const AttributeElement& element, int len) {
  if (len < 2) {
    skipBytes(CGMfile, len);
    return;
  }
  int value = static_cast<int16_t>(readWord(CGMfile));
  state.attributes.*element.variable = element.absolute ? std::abs(value) : value;
  skipBytes(CGMfile, len - 2);
}

/// Screen colour of a colour index on the current adapter.
int screenColour(const State& state, int colridx) {
  if (state.BlackAndWhite) return 0;
  if (state.graphdriver == bgi::kCGA) return CGMcolorCGA[tableIndex(colridx)];
  return CGMcolorEGA[tableIndex(colridx)];
}

const char* patternRow(const uint8_t (&row)[8]) { return reinterpret_cast<const char*>(row); }

/// Draws one point list of `count` points (closing point included).
void drawPoints(const State& state, int code, int count, const PointBuffer& buffer) {
  const Attributes& a = state.attributes;
  bool outline = code == cgm::kPolyline || a.interior_style == kHollow ||
                 (state.BlackAndWhite && a.interior_style != kSolid);
  if (outline) {
    set_color(state, a.line_color);
    bgi::setlinestyle(0, 0, lineThickness(state, a.line_width));
    bgi::drawpoly(count, buffer.points.data());
    return;
  }
  set_color(state, a.edge_visibility != 0 ? a.edge_color : a.fill_color);
  bgi::setlinestyle(0, 0, lineThickness(state, a.edge_width));
  set_interior(state, a.interior_style, a.fill_color, a.hatch_index);
  bgi::fillpoly(count, buffer.points.data());
}

/// Maps the point list to the screen in place and draws it; a Polygon is
/// closed with its first point. An empty list draws nothing.
void drawPointList(State& state, int code, int pairs, PointBuffer& buffer) {
  if (pairs == 0) return;
  for (int i = 0; i < pairs; ++i) {
    cgmPoint p = mapPoint(state, buffer.points[2 * i], buffer.points[2 * i + 1]);
    buffer.points[2 * i] = p.x;
    buffer.points[2 * i + 1] = p.y;
  }
  int count = pairs;
  if (code == cgm::kPolygon) {
    buffer.points[2 * count] = buffer.points[0];
    buffer.points[2 * count + 1] = buffer.points[1];
    ++count;
  }
  drawPoints(state, code, count, buffer);
}

/// Reports a walk that ended early; the metafile counts as not processed.
void reportReadError(State& state) {
  console(state, "%s: error reading CGM file - not processed.\n\r", state.progname.c_str());
  state.notProcessed = true;
}

}  // namespace

cgmPoint mapPoint(const State& state, int x, int y) {
  double dx = span(state.bboxCGM.min.x, static_cast<int16_t>(x));
  double dy = span(state.bboxCGM.min.y, static_cast<int16_t>(y));
  return {static_cast<int16_t>(truncate16(dx * state.scale + state.xoffset)),
          static_cast<int16_t>(truncate16(dy * -state.scale + state.yoffset))};
}

int lineThickness(const State& state, int width) {
  return static_cast<long double>(width) * state.scale > 3.0L ? 3 : 1;
}

void set_color(const State& state, int colridx) { bgi::setcolor(screenColour(state, colridx)); }

void set_interior(const State& state, int style, int fill, int hatch) {
  int colour = screenColour(state, fill);
  switch (style) {
    case kSolid:
      if (state.graphdriver == bgi::kCGA) {
        bgi::setfillpattern(patternRow(CGApatterns[tableIndex(fill)]), colour);
      } else {
        bgi::setfillstyle(1, colour);
      }
      break;
    case kHatch:
      bgi::setfillpattern(patternRow(CGMhatch[tableIndex(hatch)]), colour);
      break;
    case kEmpty:
      bgi::setfillstyle(0, colour);
      break;
    default:
      break;  // pattern and unknown styles keep the fill set last
  }
}

int displayCGM(State& state, std::FILE* CGMfile, PointBuffer& buffer) {
  int code = 0, len = 0;
  while (code != cgm::kEndMetafile) {
    if (ReadCode(CGMfile, code, len) != 0) {
      reportReadError(state);
      break;
    }
    if (code == cgm::kPolyline || code == cgm::kPolygon) {
      int pairs = readPoints(CGMfile, len, buffer);
      if (pairs < 0) {
        reportReadError(state);
        break;
      }
      drawPointList(state, code, pairs, buffer);
    } else if (const AttributeElement* element = findAttribute(code)) {
      readAttribute(state, CGMfile, *element, len);
    } else if (code != cgm::kEndMetafile) {
      skipBytes(CGMfile, len);
    }
  }
  std::rewind(CGMfile);
  return 0;
}

}  // namespace rastel
