// The precisions a metafile declares, which decide how wide each parameter is.
#pragma once

namespace rastel::truecolour {

/// A real number's encoding: fixed point (whole and fraction parts) or IEEE floating point.
struct RealFormat {
  bool fixed = true;  ///< fixed point; false: IEEE 754
  int bits = 32;      ///< 32 or 64
};

/// The precisions in force; the defaults are those of a metafile that sets none.
struct Precisions {
  int integer = 16;                  ///< Integer Precision (1/4)
  int index = 16;                    ///< Index Precision (1/6)
  int colour = 8;                    ///< Colour Precision (1/7), bits per direct component
  int colourIndex = 8;               ///< Colour Index Precision (1/8)
  bool vdcReal = false;              ///< VDC Type (1/3) real
  int vdcInteger = 16;               ///< VDC Integer Precision (3/1)
  RealFormat real;                   ///< Real Precision (1/5)
  RealFormat vdcRealFormat;          ///< VDC Real Precision (3/2)
  bool directColour = false;         ///< Colour Selection Mode (2/2) direct
  bool colourDeclared = false;       ///< a Colour Precision element was read
  bool colourIndexDeclared = false;  ///< a Colour Index Precision element was read
};

/// True for the integer, index and colour widths that are read: 8 and 16 bits.
constexpr bool readableWidth(int bits) { return bits == 8 || bits == 16; }

/// True for the VDC integer widths that are read: 16 and 32 bits.
constexpr bool readableVdcWidth(int bits) { return bits == 16 || bits == 32; }

}  // namespace rastel::truecolour
