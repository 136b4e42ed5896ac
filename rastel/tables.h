// The rasterizer's tables: adapter rows, colour indexes to screen colours,
// fill patterns and the EGA palette written into colour PCX files.
#pragma once

#include <cstdint>
#include <optional>

#include "rastel/types.h"

namespace rastel {

/// One row of the adapter table: the screen mode and PCX display type for a driver.
struct AdapterRow {
  int graphdriver;        ///< driver number
  boolean BlackAndWhite;  ///< black-and-white output
  int graphmode;          ///< screen mode drawn in
  int pcxType;            ///< PCX display type written
};

/// Every supported driver in colour and in black and white.
extern const AdapterRow kAdapters[8];

/// The row for a driver and colour choice; none for an unsupported driver.
std::optional<AdapterRow> findAdapter(int graphdriver, boolean BlackAndWhite);

/// Screen colour of a metafile colour index in the 16-colour modes.
extern const int CGMcolorEGA[16];
/// Screen colour of a metafile colour index in CGA mode 2.
extern const int CGMcolorCGA[16];
/// Dither rows of CGA solid fills, by fill colour index.
extern const uint8_t CGApatterns[16][8];
/// Hatch fill rows, by hatch index.
extern const uint8_t CGMhatch[16][8];
/// EGA palette of colour PCX files (16 rgbRGB values, then the border colour).
extern const unsigned char pal[17];

/// Keeps a colour or hatch index inside the 16-entry tables: its low four bits.
constexpr int tableIndex(int index) { return index & 15; }

}  // namespace rastel
