// Screen set-up and PCX output: entering graphics mode, fitting the picture
// into the screen, saving the drawn window as a PCX file and leaving graphics.
#pragma once

#include <string>

#include "rastel/state.h"

namespace rastel {

/// Outcome of openGraphics.
enum class GraphicsOpen {
  Ready,      ///< the screen is prepared for drawing
  PcxFailed,  ///< the PCX writer refused the display; back in text mode
  Fatal,      ///< the graphics library cannot enter the mode; the program ends with 1
};

/// Enters the adapter's graphics mode, fills the drawing area, sets the palette
/// and computes the scale and offsets that place `bboxCGM` centred in the PCX
/// box. A box without points is taken as the single point (0, 0).
GraphicsOpen openGraphics(State& state);

/// Reports the graphics library's last error on the console; returns it (0 none).
int checkBGI(const State& state);

/// Saves the window that holds the picture as the PCX file `pcxPath`, sets its
/// colour map and returns to text mode. The file is written beside `pcxPath` and
/// renamed over it once whole, so a failure leaves what was there as it was. On a
/// terminal the picture is shown first, for 500 ms (or until a key) when no other
/// metafile follows. A failure is reported, a key awaited, and `writeFailed` set.
void closeGraphics(State& state, const std::string& pcxPath);

/// `targetPath`, then the name of `cgmPath` without directory or extension,
/// then ".pcx". A leading dot starts no extension. Returns 0.
int get_pcxPath(const std::string& targetPath, const std::string& cgmPath, std::string& pcxPath);

}  // namespace rastel
