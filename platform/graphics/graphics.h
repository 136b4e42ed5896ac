// A raster graphics layer with the operations of the classic PC graphics
// libraries: drivers, modes, palettes, lines, fills and polygons, drawn into an
// in-memory screen of the mode's size, one colour number per pixel.
//
// Coordinates: origin top left, y down; everything is clipped to the screen.
// Colour numbers are taken within the mode (their low bits, as the planes hold
// them). Every drawing or setting call needs graphics mode: otherwise it does
// nothing and graphresult() gives kNoInitGraph.
#pragma once

#include <cstdint>
#include <vector>

namespace bgi {

/// Driver numbers.
enum Driver : int { kDetect = 0, kCGA = 1, kEGA = 3, kEGA64 = 4, kVGA = 9 };

/// Built-in drivers that can be registered.
enum BuiltinDriver : int { kEgaVgaDriver = 1, kCgaDriver = 2 };

/// Result codes of graphresult().
enum Result : int {
  kOk = 0,
  kNoInitGraph = -1,
  kNotDetected = -2,
  kFileNotFound = -3,
  kInvalidDriver = -4,
  kNoLoadMem = -5,
  kNoScanMem = -6,
  kNoFloodMem = -7,
  kFontNotFound = -8,
  kNoFontMem = -9,
  kInvalidMode = -10,
  kError = -11,
  kIOError = -12,
  kInvalidFont = -13,
  kInvalidFontNum = -14,
  kInvalidVersion = -18,
};

/// Registers a built-in driver; returns a non-negative number, negative on failure.
int registerbgidriver(BuiltinDriver driver);
/// Reports the adapter: driver 9 (VGA) with its highest mode, as this machine has no adapter.
void detectgraph(int* graphdriver, int* graphmode);
/// Sets the adapter that detectgraph reports (driver 0 or less: none, result -2); for tests.
void simulateAdapter(int driver, int mode);
/// The last error code, then cleared.
int graphresult();
/// The text for an error code.
const char* grapherrormsg(int errorcode);
/// Enters the mode (a cleared screen, default palette); failure through graphresult().
void initgraph(int* graphdriver, int* graphmode, const char* pathtodriver);
/// Leaves graphics mode.
void closegraph();
/// Largest x and y of the mode (width - 1, height - 1).
int getmaxx();
int getmaxy();
/// The highest colour number of the mode.
int getmaxcolor();
/// Makes colour 0 show the hue of the given colour (0-15): on EGA/VGA palette entry 0
/// takes the value of entry `color`; on CGA the colour register's background takes it.
void setbkcolor(int color);
/// Sets one palette entry: EGA/VGA entries 0-15 to a 6-bit rgbRGB value; on CGA only
/// entry 0, the background (0-15). Anything else: kError, nothing changed.
void setpalette(int colornum, int color);
/// Colour of lines and outlines.
void setcolor(int color);
/// Line style (0 solid, 1 dotted, 2 centre, 3 dashed, 4 the 16-bit `upattern`), thickness
/// 1 or 3 (a thick line is widened across its major axis). Anything else: kError.
void setlinestyle(int linestyle, unsigned upattern, int thickness);
/// Fill of bar and fillpoly: 0 empty (colour 0), 1 solid, 12 the last user pattern.
/// Anything else: kError, fill unchanged.
void setfillstyle(int pattern, int color);
/// User fill: 8 bytes, one a pixel row, bit 7 leftmost; 1-bits in the colour, 0-bits in colour 0.
void setfillpattern(const char* upattern, int color);
/// A filled rectangle without outline, edges included; the corners may come in any order.
void bar(int left, int top, int right, int bottom);
/// An open polyline through the points (x, y pairs).
void drawpoly(int numpoints, const int* polypoints);
/// The closed polygon's interior in the current fill (even-odd rule at pixel centres),
/// then its outline, closed back to the first point, in the current colour and line.
void fillpoly(int numpoints, const int* polypoints);

/// How much drawing wrote into the raster since the mode was entered: every
/// store of a run of pixels in one row is one span. For benchmarks.
struct DrawCounts {
  long spans = 0;   ///< runs of pixels written
  long pixels = 0;  ///< pixels written, counted as often as they are written
};

/// The in-memory screen and its palette registers, for the PCX writer and previews.
struct Screen {
  int driver = 0;               ///< driver of the current mode, 0 when closed
  int mode = 0;                 ///< mode number
  int width = 0, height = 0;    ///< pixels
  int colours = 0;              ///< colour count of the mode
  std::vector<uint8_t> pixels;  ///< colour numbers, row by row from the top
  uint8_t palette[16] = {};  ///< EGA/VGA palette registers (6-bit rgbRGB or VGA register numbers)
  uint8_t vgaRegisters[64][3] = {};  ///< VGA colour registers, 6-bit red, green, blue
  uint8_t cgaBackground = 0;         ///< CGA colour register: background colour
  uint8_t cgaPalette = 0;            ///< CGA colour register: palette bit
  uint8_t cgaIntensity = 0;          ///< CGA colour register: intensity bit
  bool open = false;                 ///< in graphics mode
  DrawCounts counts;                 ///< what drawing wrote since the mode was entered
};

/// The current screen (its raster stays readable after closegraph until the next initgraph).
const Screen& screen();

/// The red, green and blue (0-255) that a colour number shows in the current mode: EGA
/// from the palette value, VGA from the colour register it selects, CGA 320 x 200 from
/// the colour register, CGA 640 x 200 black and white.
struct Rgb {
  uint8_t r, g, b;
};
Rgb shownColour(int colour);

}  // namespace bgi
