// The library's calls: one state (the screen and the drawing settings) that every call
// reads or changes.
#include "platform/graphics/graphics.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "platform/graphics/colours.h"
#include "platform/graphics/line.h"
#include "platform/graphics/modes.h"
#include "platform/graphics/polygon.h"
#include "platform/graphics/raster.h"

namespace bgi {
namespace {

enum FillStyle : int { kEmptyFill = 0, kSolidFill = 1, kUserFill = 12 };

// Bit patterns of the line styles 0 (solid) to 3; style 4 takes the caller's pattern.
constexpr std::array<uint16_t, 4> kLinePatterns{0xFFFF, 0xCCCC, 0xFC78, 0xF8F8};

// Coordinates beyond this are cut to it, which keeps every product in 64 bits.
constexpr long kCoordinateLimit = 1L << 29;

// Colours are kept as the caller gave them and cut to the mode only when a pen or fill is made.
// Registrations and the adapter outlive a mode set; enterMode resets the drawing settings.
struct State {
  Screen screen;
  int result = kOk;
  bool egaVgaRegistered = false;
  bool cgaRegistered = false;
  int adapterDriver = kVGA, adapterMode = 2;
  int colour = 0;
  uint16_t linePattern = 0xFFFF;
  int thickness = 1;
  int fillStyle = kSolidFill;
  int fillColour = 0;
  std::array<uint8_t, 8> userPattern{};
  std::vector<Point> points;  // the last point list drawn, kept to allocate once
  PolygonScratch polygon;     // the working lists of fills
};

State& state() {
  static State s;
  return s;
}

// True when graphics mode is on; otherwise records "not initialised".
bool ready() {
  State& st = state();
  if (!st.screen.open) st.result = kNoInitGraph;
  return st.screen.open;
}

// Keeps only the latest code: a second failure replaces the first until graphresult reads it.
void fail(int code) { state().result = code; }

// A colour number as the mode's planes hold it.
uint8_t modeColour(int colour) {
  // The mask acts as a remainder only for a power-of-two count: with 16 colours, 17 becomes 1 and
  // -1 becomes 15. The lower bound of 1 turns a count of 0 into mask 0.
  return static_cast<uint8_t>(colour & (std::max(state().screen.colours, 1) - 1));
}

Pen currentPen() {
  const State& st = state();
  return {modeColour(st.colour), st.linePattern, st.thickness};
}

// A solid style leaves the pattern as Fill constructs it; only the empty and user styles replace
// it.
Fill currentFill() {
  const State& st = state();
  Fill f;
  if (st.fillStyle == kEmptyFill) f.pattern.fill(0);
  if (st.fillStyle == kUserFill) f.pattern = st.userPattern;
  f.colour = modeColour(st.fillColour);
  return f;
}

// The point list in the state's buffer, coordinates cut to the limit.
const std::vector<Point>& toPoints(int numpoints, const int* polypoints) {
  // The result refers to the shared buffer, so the next call overwrites it. Callers must have
  // ruled out a negative count and a null list.
  std::vector<Point>& points = state().points;
  points.resize(static_cast<size_t>(numpoints));
  for (size_t i = 0; i < points.size(); ++i) {
    // Two cut coordinates differ by at most 2^30, so a product of two differences stays within
    // 2^60.
    points[i].x =
        std::clamp(static_cast<long>(polypoints[2 * i]), -kCoordinateLimit, kCoordinateLimit);
    points[i].y =
        std::clamp(static_cast<long>(polypoints[2 * i + 1]), -kCoordinateLimit, kCoordinateLimit);
  }
  return points;
}

// Lines from each point to the next, and from the last back to the first when closed.
void outline(const std::vector<Point>& points, bool closed) {
  const Pen pen = currentPen();
  Screen& s = state().screen;
  // Writing i + 1 on the left keeps an empty list from wrapping the unsigned size.
  for (size_t i = 0; i + 1 < points.size(); ++i) drawLine(s, points[i], points[i + 1], pen);
  if (closed && !points.empty()) drawLine(s, points.back(), points.front(), pen);
}

/// Makes the whole pages of [data, data + size) present in one call where the system can,
/// rather than one fault a page as the screen is first cleared.
void populate(void* data, size_t size) {
#ifdef MADV_POPULATE_WRITE
  const uintptr_t page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
  const uintptr_t begin = (reinterpret_cast<uintptr_t>(data) + page - 1) & ~(page - 1);
  const uintptr_t end = (reinterpret_cast<uintptr_t>(data) + size) & ~(page - 1);
  if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);
#else
  static_cast<void>(data);
  static_cast<void>(size);
#endif
}

// The screen as a mode set leaves it, and the drawing settings at their defaults.
void enterMode(const ModeInfo& m) {
  State& st = state();
  Screen& s = st.screen;
  s.driver = m.driver;
  s.mode = m.mode;
  s.width = m.width;
  s.height = m.height;
  s.colours = m.colours;
  const size_t pixels = static_cast<size_t>(m.width) * m.height;
  if (s.pixels.capacity() < pixels) {
    s.pixels = {};
    s.pixels.reserve(pixels);
    populate(s.pixels.data(), pixels);
  }
  s.pixels.assign(pixels, 0);
  std::fill(std::begin(s.palette), std::end(s.palette), 0);
  if (m.colours == 16) std::copy(kDefaultPalette.begin(), kDefaultPalette.end(), s.palette);
  for (int v = 0; v < 64; ++v) {
    const auto rgb = defaultVgaRegister(static_cast<uint8_t>(v));
    std::copy(rgb.begin(), rgb.end(), s.vgaRegisters[v]);
  }
  s.cgaBackground = 0;
  s.cgaPalette = static_cast<uint8_t>(m.cgaPalette);
  s.cgaIntensity = static_cast<uint8_t>(m.cgaIntensity);
  s.open = true;
  s.counts = DrawCounts{};
  st.colour = m.colours - 1;
  st.linePattern = 0xFFFF;
  st.thickness = 1;
  st.fillStyle = kSolidFill;
  st.fillColour = m.colours - 1;
  st.userPattern.fill(0xFF);
  st.result = kOk;
}

// Scales a 6-bit colour register component to 0-255.
uint8_t registerLevel(uint8_t v) { return static_cast<uint8_t>((v & 63) * 255 / 63); }

}  // namespace

// Registration only sets a flag that initgraph checks later, so it must come before initgraph. It
// needs no open screen and lasts after closegraph.
int registerbgidriver(BuiltinDriver driver) {
  State& st = state();
  switch (driver) {
    case kEgaVgaDriver:
      st.egaVgaRegistered = true;
      return driver;
    case kCgaDriver:
      st.cgaRegistered = true;
      return driver;
  }
  fail(kInvalidDriver);
  return kInvalidDriver;
}

// Nothing is checked here; a driver of 0 or below makes detectgraph report that no adapter was
// found.
void simulateAdapter(int driver, int mode) {
  state().adapterDriver = driver;
  state().adapterMode = mode;
}

void detectgraph(int* graphdriver, int* graphmode) {
  const State& st = state();
  if (graphdriver == nullptr || graphmode == nullptr) return fail(kError);
  if (st.adapterDriver <= 0) {
    *graphdriver = kNotDetected;
    return fail(kNotDetected);
  }
  *graphdriver = st.adapterDriver;
  *graphmode = st.adapterMode;
}

// Reading clears the code, so a second call in a row returns kOk. Callers that need it twice must
// keep a copy.
int graphresult() {
  const int code = state().result;
  state().result = kOk;
  return code;
}

void initgraph(int* graphdriver, int* graphmode, const char* /*pathtodriver*/) {
  State& st = state();
  if (graphdriver == nullptr || graphmode == nullptr) return fail(kError);
  int driver = *graphdriver, mode = *graphmode;
  if (driver == kDetect) {
    // Detection replaces both the driver and the mode the caller passed. On failure detectgraph
    // has already recorded the code, so only the driver is handed back.
    detectgraph(&driver, &mode);
    if (driver < 0) {
      *graphdriver = driver;
      return;
    }
  }
  int code = kOk;
  // The lookup may give null, but m is used only after the checks. Their order decides which error
  // wins: unknown driver, then unregistered driver, then bad mode.
  const ModeInfo* m = findMode(driver, mode);
  if (!knownDriver(driver)) {
    code = kInvalidDriver;
  } else if (!(driver == kCGA ? st.cgaRegistered : st.egaVgaRegistered)) {
    code = kFileNotFound;
  } else if (m == nullptr) {
    code = kInvalidMode;
  }
  if (code != kOk) {
    *graphdriver = code;
    return fail(code);
  }
  // Nothing on the screen has changed before this point, so a failed call leaves an earlier mode
  // and its picture in place.
  enterMode(*m);
  *graphdriver = driver;
  *graphmode = mode;
}

// Only the flag drops: size, pixels and palette stay, so screen and shownColour still describe the
// last mode.
void closegraph() { state().screen.open = false; }

int getmaxx() { return state().screen.width - 1; }

int getmaxy() { return state().screen.height - 1; }

int getmaxcolor() { return state().screen.colours - 1; }

void setbkcolor(int color) {
  if (!ready()) return;
  if (color < 0 || color > 15) return fail(kError);
  Screen& s = state().screen;
  if (s.colours == 16) {
    // This copies the palette value, not the colour number, so a later setpalette on that entry
    // does not move the background. Pixels stay as they are; only what colour 0 shows changes.
    s.palette[0] = s.palette[color];
  } else {
    s.cgaBackground = static_cast<uint8_t>(color);
  }
}

void setpalette(int colornum, int color) {
  if (!ready()) return;
  Screen& s = state().screen;
  if (s.colours == 16) {
    if (colornum < 0 || colornum > 15 || color < 0 || color > 63) return fail(kError);
    s.palette[colornum] = static_cast<uint8_t>(color);
  } else {
    // CGA: only colour 0, the background in the colour register, can be changed.
    if (colornum != 0 || color < 0 || color > 15) return fail(kError);
    s.cgaBackground = static_cast<uint8_t>(color);
  }
}

void setcolor(int color) {
  // No range check is needed, as modeColour masks the number when the pen is built.
  if (ready()) state().colour = color;
}

void setlinestyle(int linestyle, unsigned upattern, int thickness) {
  if (!ready()) return;
  if (linestyle < 0 || linestyle > 4 || (thickness != 1 && thickness != 3)) return fail(kError);
  State& st = state();
  // The caller's pattern counts only for style 4 and is cut to its low 16 bits; styles 0 to 3
  // ignore it.
  st.linePattern = linestyle == 4 ? static_cast<uint16_t>(upattern) : kLinePatterns[linestyle];
  st.thickness = thickness;
}

void setfillstyle(int pattern, int color) {
  if (!ready()) return;
  if (pattern != kEmptyFill && pattern != kSolidFill && pattern != kUserFill) {
    return fail(kError);
  }
  // Style 12 uses the pattern last given to setfillpattern, or all ones if none was given since
  // the mode set.
  state().fillStyle = pattern;
  state().fillColour = color;
}

void setfillpattern(const char* upattern, int color) {
  if (!ready()) return;
  if (upattern == nullptr) return fail(kError);
  State& st = state();
  // Exactly eight bytes are read, and a zero byte is an empty row rather than an end. They are
  // copied, so the caller may reuse the buffer.
  for (size_t i = 0; i < st.userPattern.size(); ++i) {
    st.userPattern[i] = static_cast<uint8_t>(upattern[i]);
  }
  st.fillStyle = kUserFill;
  st.fillColour = color;
}

void bar(int left, int top, int right, int bottom) {
  if (!ready()) return;
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  const Fill fill = currentFill();
  Screen& s = state().screen;
  // Rows are clipped here, while left and right go to fillSpan uncut. Both edges are included, and
  // a bar wholly above or below the screen gives first > last, so nothing is drawn.
  const int first = std::max(top, 0), last = std::min(bottom, s.height - 1);
  for (int y = first; y <= last; ++y) fillSpan(s, y, left, right, fill);
}

void drawpoly(int numpoints, const int* polypoints) {
  if (!ready() || numpoints < 2 || polypoints == nullptr) return;
  outline(toPoints(numpoints, polypoints), false);
}

void fillpoly(int numpoints, const int* polypoints) {
  if (!ready() || numpoints < 1 || polypoints == nullptr) return;
  const std::vector<Point>& points = toPoints(numpoints, polypoints);
  // The fill comes first so that the outline stays on top of it. Both read the same shared list,
  // so toPoints must not be called between them.
  fillPolygon(state().screen, points, currentFill(), state().polygon);
  outline(points, true);
}

const Screen& screen() { return state().screen; }

Rgb shownColour(int colour) {
  const Screen& s = state().screen;
  // A count of 0 means there is no mode to look colours up in, so the answer is black.
  if (s.colours == 0) return {0, 0, 0};
  const int c = modeColour(colour);
  if (s.colours == 16) {
    const uint8_t value = s.palette[c];
    // An EGA decodes the palette value itself, while a VGA goes through its registers. With the
    // default registers both agree: 14h shows as AAh, 55h, 0 either way.
    if (s.driver != kVGA) return egaRgb(value);
    const uint8_t* reg = s.vgaRegisters[value & 63];
    return {registerLevel(reg[0]), registerLevel(reg[1]), registerLevel(reg[2])};
  }
  if (s.colours == 2) return c == 0 ? Rgb{0, 0, 0} : Rgb{0xFF, 0xFF, 0xFF};
  if (c == 0) return standardRgb(s.cgaBackground);
  // Colour 2 with palette bit 1 is standard colour 5, or 13 when the intensity bit is set.
  return standardRgb(cgaForeground(c, s.cgaPalette, s.cgaIntensity));
}

}  // namespace bgi
