// The drivers and modes the layer offers, as a table.
#pragma once

namespace bgi {

/// One graphics mode: its size, colour count and, on CGA, its colour register defaults.
struct ModeInfo {
  int driver;        ///< driver number
  int mode;          ///< mode number within the driver
  int width;         ///< pixels across
  int height;        ///< pixels down
  int colours;       ///< colour count (2, 4 or 16)
  int cgaPalette;    ///< CGA 320 x 200: palette bit after the mode set
  int cgaIntensity;  ///< CGA 320 x 200: intensity bit after the mode set
};

/// The mode of a driver, or nullptr when the driver has no such mode.
const ModeInfo* findMode(int driver, int mode);

/// True when the driver number is one the layer has a driver for.
bool knownDriver(int driver);

}  // namespace bgi
