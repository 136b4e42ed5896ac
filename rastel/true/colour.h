// Colours as a metafile gives them: indexes into a colour table (set by Colour Table elements
// over a default table) or direct values scaled from the Colour Value Extent.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/image/image.h"
#include "rastel/true/params.h"

namespace rastel::truecolour {

/// The largest colour index a table keeps (16-bit colour indexes).
constexpr uint32_t kMaxColourIndex = 65535;

/// The colour of an index that no Colour Table set, from the default table: 0 the background,
/// 1 black, 2 red, 3 green, 4 blue, 5 yellow, 6 magenta, 7 cyan, 8 grey, 9 dark red,
/// 10 dark green, 11 dark blue, 12 olive, 13 purple, 14 teal, 15 light grey; index 16 and
/// above take the row of the index modulo 16 (0 then means white).
img::Rgb defaultColour(uint32_t index, img::Rgb background);

/// The colour model of one picture.
struct ColourModel {
  DirectColour minimum{0, 0, 0};        ///< Colour Value Extent, lower
  DirectColour maximum{255, 255, 255};  ///< Colour Value Extent, upper
  bool extentSet = false;               ///< a Colour Value Extent element was read
  img::Rgb background{255, 255, 255};   ///< Background Colour
  bool backgroundSet = false;           ///< a Background Colour element was read
  std::vector<img::Rgb> table;          ///< entries set so far, by index
  std::vector<bool> set;                ///< which entries of `table` a Colour Table set

  /// A direct colour scaled from the extent (or from 0 to 2^bits - 1 when none was given).
  img::Rgb direct(const DirectColour& value, int bits) const;
  /// The colour of a table index.
  img::Rgb indexed(uint32_t index) const;
  /// Sets table entries from `start` on (indexes above kMaxColourIndex are ignored).
  void setEntry(uint32_t index, img::Rgb colour);
  /// The colour the picture's background takes.
  img::Rgb backgroundColour() const;
};

/// A colour attribute as given: an index or a direct value, resolved when drawn.
struct Colour {
  bool direct = false;    ///< a direct value; else a table index
  uint32_t index = 1;     ///< the table index when not direct
  img::Rgb rgb{0, 0, 0};  ///< the direct value
};

/// Reads a colour parameter (CO) as the selection mode says.
Colour readColour(Params& params, const Precisions& precisions, const ColourModel& model);

/// The colour to draw with.
img::Rgb resolve(const Colour& colour, const ColourModel& model);

}  // namespace rastel::truecolour
