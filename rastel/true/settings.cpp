/*
 * Changes the state that later elements are read and drawn with. applySetting finds the element's
 * code in kSettings and runs that row's handler, which takes its parameters from Params in order
 * and stores them in d.now. Handlers that test p.ok() leave the old values alone when it fails;
 * the others store whatever the read gave. A precision that is refused is reported through
 * d.status, and the code of the first one is kept in d.refusedPrecision.
 */
#include "rastel/true/settings.h"

#include <cmath>

#include "rastel/true/codeindex.h"
#include "rastel/true/fonts.h"
#include "rastel/true/widths.h"

namespace rastel::truecolour {

namespace {

using Handler = void (*)(Drawing&, Params&);

// The member pointer lets one function serve each integer width in Precisions, with `accepted` as
// the test for that kind. The test comes before the store, so a refused width leaves the former
// one in force and shows only in d.status.
void setWidth(Drawing& d, Params& p, int Precisions::*field, bool (*accepted)(int)) {
  long bits = p.i();
  if (!p.ok()) return;
  if (!accepted(static_cast<int>(bits))) {
    d.status = kBadPrecision;
    return;
  }
  d.now.precisions.*field = static_cast<int>(bits);
}

bool ordinaryWidth(int bits) { return readableWidth(bits); }
bool vdcWidth(int bits) { return readableVdcWidth(bits); }

/// Real Precision and VDC Real Precision: floating 9/23 or 12/52, fixed 16/16 or 32/32.
void setReal(Drawing& d, Params& p, RealFormat& format) {
  int form = p.e();
  // The declarators of one statement are evaluated left to right, so `first` is read before
  // `second`. Moving such reads into the arguments of one call would lose that order; the handlers
  // below rely on it too.
  long first = p.i(), second = p.i();
  if (!p.ok()) return;
  struct Row {
    int form;
    long first, second;
    RealFormat format;
  };
  // A format must match a row in all three numbers: 1, 16, 16 gives fixed point in 32 bits, while
  // 0, 16, 16 matches nothing and is refused.
  constexpr Row kRows[] = {{0, 9, 23, {false, 32}},
                           {0, 12, 52, {false, 64}},
                           {1, 16, 16, {true, 32}},
                           {1, 32, 32, {true, 64}}};
  for (const Row& row : kRows) {
    if (row.form == form && row.first == first && row.second == second) {
      format = row.format;
      return;
    }
  }
  // No row matched, so `format` still holds the precision set before.
  d.status = kBadPrecision;
}

/// A width: VDC when its mode is absolute, else a real factor.
Size readSize(Params& p, bool absolute) {
  Size size;
  // The mode in force now is stored with the value, so a later change of the mode does not
  // reinterpret a size already set.
  size.absolute = absolute;
  size.value = absolute ? p.vdc() : p.r();
  return size;
}

// Reads with the element's own widths, held by `p`, against the colour state as it stands at this
// element.
Colour colourOf(Drawing& d, Params& p) { return readColour(p, p.precisions(), d.now.colours); }

/// Line and Edge Type Definition: a negative type, the cycle length, the dash lengths.
void defineDashes(Drawing& d, Params& p) {
  constexpr size_t kMaxDashes = 64;
  long type = p.ix();
  double cycle = p.vdc();
  std::vector<double> dashes;
  while (p.remaining() > 0 && dashes.size() < kMaxDashes) {
    long length = p.i();
    // A failed read ends the list but keeps the lengths before it; the limit of 64 bounds what one
    // element can store.
    if (!p.ok()) break;
    dashes.push_back(static_cast<double>(std::labs(length)));
  }
  // Only negative types can be defined here, so the standard positive ones keep their cycles. Type
  // -1 with cycle 10 and lengths 6 and 4 stores {6, 4} and 10 under -1; a later definition of -1
  // replaces both.
  if (type >= 0 || dashes.empty()) return;
  d.now.dashDefinitions[type] = dashes;
  d.now.dashCycles[type] = std::fabs(cycle);
}

void colourTable(Drawing& d, Params& p) {
  uint32_t index = p.ci();
  // Taken from `p`, not from d.now.precisions: the two can differ when the metafile declared no
  // colour width, and the conversion below must use the width the values were read at.
  int bits = p.precisions().colour;
  size_t entryBytes = static_cast<size_t>(3 * bits / 8);
  // Entries fill consecutive indices from the first. At 8 bits an entry takes 3 bytes, so index 5
  // followed by 6 bytes sets entries 5 and 6. Leftover bytes too few for an entry are ignored, and
  // entries beyond kMaxColourIndex are dropped.
  while (p.ok() && p.remaining() >= entryBytes && index <= kMaxColourIndex) {
    DirectColour value = p.cd();
    d.now.colours.setEntry(index++, d.now.colours.direct(value, bits));
  }
}

/// Line Cap and Edge Cap: the cap, then the dash cap.
void setCap(Params& p, LineForm& form) {
  long cap = p.ix(), dash = p.ix();
  // Both caps are stored or neither, so a failed read cannot pair a new cap with an old dash cap.
  if (!p.ok()) return;
  form.cap = static_cast<int>(cap);
  form.dashCap = static_cast<int>(dash);
}

struct Setting {
  int code;
  Handler apply;
};

// Lambdas without captures convert to the plain Handler pointer, so a row is just a code and a
// function. A code without a row makes applySetting return false.
const Setting kSettings[] = {
    {103, [](Drawing& d, Params& p) { d.now.precisions.vdcReal = p.e() == 1; }},
    {104, [](Drawing& d, Params& p) { setWidth(d, p, &Precisions::integer, ordinaryWidth); }},
    {105, [](Drawing& d, Params& p) { setReal(d, p, d.now.precisions.real); }},
    {106, [](Drawing& d, Params& p) { setWidth(d, p, &Precisions::index, ordinaryWidth); }},
    {107,
     [](Drawing& d, Params& p) {
       setWidth(d, p, &Precisions::colour, ordinaryWidth);
       d.now.precisions.colourDeclared = true;
     }},
    {108,
     [](Drawing& d, Params& p) {
       setWidth(d, p, &Precisions::colourIndex, ordinaryWidth);
       d.now.precisions.colourIndexDeclared = true;
     }},
    {110,
     [](Drawing& d, Params& p) {
       DirectColour low = p.cd(), high = p.cd();
       if (!p.ok()) return;
       d.now.colours.minimum = low;
       d.now.colours.maximum = high;
       d.now.colours.extentSet = true;
     }},
    {113, setFontList},
    {114, setCharsetList},
    {202, [](Drawing& d, Params& p) { d.now.precisions.directColour = p.e() == 1; }},
    {203, [](Drawing& d, Params& p) { d.now.lineAbsolute = p.e() == 0; }},
    {204, [](Drawing& d, Params& p) { d.now.markerAbsolute = p.e() == 0; }},
    {205, [](Drawing& d, Params& p) { d.now.edgeAbsolute = p.e() == 0; }},
    {206,
     [](Drawing& d, Params& p) {
       Point a = p.p(), b = p.p();
       if (p.ok()) d.now.extent = {a, b};
     }},
    {207,
     [](Drawing& d, Params& p) {
       DirectColour value = p.cd();
       if (!p.ok()) return;
       d.now.colours.background = d.now.colours.direct(value, p.precisions().colour);
       d.now.colours.backgroundSet = true;
     }},
    {217, defineDashes},
    {301, [](Drawing& d, Params& p) { setWidth(d, p, &Precisions::vdcInteger, vdcWidth); }},
    {302, [](Drawing& d, Params& p) { setReal(d, p, d.now.precisions.vdcRealFormat); }},
    {305,
     [](Drawing& d, Params& p) {
       Point a = p.p(), b = p.p();
       if (!p.ok()) return;
       d.now.clipRect = {a, b};
       // The clip is applied again here and when clipping is switched on or off, so the rectangle
       // and the switch may come in either order.
       applyClip(d);
     }},
    {306,
     [](Drawing& d, Params& p) {
       d.now.clipOn = p.e() != 0;
       applyClip(d);
     }},
    {319,
     [](Drawing& d, Params& p) {
       double limit = p.r();
       // An infinite or NaN limit is ignored and the earlier one stays.
       if (p.ok() && std::isfinite(limit)) d.now.mitreLimit = limit;
     }},
    {502, [](Drawing& d, Params& p) { d.now.lineType = p.ix(); }},
    {503, [](Drawing& d, Params& p) { d.now.lineWidth = readSize(p, d.now.lineAbsolute); }},
    {504, [](Drawing& d, Params& p) { d.now.lineColour = colourOf(d, p); }},
    {506, [](Drawing& d, Params& p) { d.now.markerType = p.ix(); }},
    {507, [](Drawing& d, Params& p) { d.now.markerSize = readSize(p, d.now.markerAbsolute); }},
    {508, [](Drawing& d, Params& p) { d.now.markerColour = colourOf(d, p); }},
    {510, [](Drawing& d, Params& p) { d.now.fonts.fontIndex = p.ix(); }},
    {514, [](Drawing& d, Params& p) { d.now.textColour = colourOf(d, p); }},
    {515, [](Drawing& d, Params& p) { d.now.charHeight = p.vdc(); }},
    {516,
     [](Drawing& d, Params& p) {
       double ux = p.vdc(), uy = p.vdc(), bx = p.vdc(), by = p.vdc();
       // The up and base vectors change together, so a failed read never leaves one new and one
       // old.
       if (!p.ok()) return;
       d.now.upX = ux;
       d.now.upY = uy;
       d.now.baseX = bx;
       d.now.baseY = by;
     }},
    {517, [](Drawing& d, Params& p) { d.now.textPath = p.e(); }},
    {518,
     [](Drawing& d, Params& p) {
       int h = p.e(), v = p.e();
       if (!p.ok()) return;
       d.now.alignH = h;
       d.now.alignV = v;
     }},
    {519, [](Drawing& d, Params& p) { d.now.fonts.charsetIndex = p.ix(); }},
    {520, [](Drawing& d, Params& p) { d.now.fonts.altCharsetIndex = p.ix(); }},
    {522, [](Drawing& d, Params& p) { d.now.interior = p.e(); }},
    {523, [](Drawing& d, Params& p) { d.now.fillColour = colourOf(d, p); }},
    {524, [](Drawing& d, Params& p) { d.now.hatch = p.ix(); }},
    {527, [](Drawing& d, Params& p) { d.now.edgeType = p.ix(); }},
    {528, [](Drawing& d, Params& p) { d.now.edgeWidth = readSize(p, d.now.edgeAbsolute); }},
    {529, [](Drawing& d, Params& p) { d.now.edgeColour = colourOf(d, p); }},
    {530, [](Drawing& d, Params& p) { d.now.edgeVisible = p.e() != 0; }},
    {534, colourTable},
    {537, [](Drawing& d, Params& p) { setCap(p, d.now.lineForm); }},
    {538, [](Drawing& d, Params& p) { d.now.lineForm.join = static_cast<int>(p.ix()); }},
    {539, [](Drawing& d, Params& p) { d.now.lineForm.continuation = static_cast<int>(p.ix()); }},
    {540, [](Drawing& d, Params& p) { d.now.lineForm.offset = p.r(); }},
    {544, [](Drawing& d, Params& p) { setCap(p, d.now.edgeForm); }},
    {545, [](Drawing& d, Params& p) { d.now.edgeForm.join = static_cast<int>(p.ix()); }},
    {546, [](Drawing& d, Params& p) { d.now.edgeForm.continuation = static_cast<int>(p.ix()); }},
    {547, [](Drawing& d, Params& p) { d.now.edgeForm.offset = p.r(); }},
};

}  // namespace

bool applySetting(Drawing& d, const Element& element) {
  // Built on the first call and reused for every later element.
  static const CodeIndex index(kSettings);
  const Setting* s = index.find(element.code);
  if (s == nullptr) return false;
  // A parameter list cut short reads as zeros past its end, as the element framing is kept.
  // Colour parameters of a metafile that declared no colour widths are read at the widths
  // the element's length shows.
  Precisions widths = elementPrecisions(element.code, element.data, d.now.precisions);
  // `widths` is separate from d.now.precisions, so a handler that changes a precision does not
  // alter how the rest of its own element is read; the change counts from the next element.
  Params p(element.data, widths);
  s->apply(d, p);
  // Written only while it is 0, so later refusals do not hide the first.
  if (d.status == kBadPrecision && d.refusedPrecision == 0) d.refusedPrecision = element.code;
  return true;
}

}  // namespace rastel::truecolour
