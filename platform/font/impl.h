// The FreeType objects behind a font::Face, shared by its source files.
#pragma once

#include <freetype/freetype.h>
#include <ft2build.h>

#include <string>

#include "platform/font/font.h"
#include "platform/font/locate.h"

namespace font {

struct Face::Impl {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  std::string path;
  std::string family;    ///< the family name the font gives
  double capHeight = 0;  ///< height of the capital letters, font units

  ~Impl();
  /// The glyph index of one ISO 8859-1 character (0, the missing glyph, when the font has none).
  FT_UInt glyph(unsigned char c) const { return FT_Get_Char_Index(face, c); }
  /// Advance of a glyph, font units; 0 when it cannot be read.
  long advanceUnits(FT_UInt glyphIndex) const;
};

}  // namespace font
