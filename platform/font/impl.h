// The FreeType objects behind a font::Face, shared by its source files.
#pragma once

#include <freetype/freetype.h>
#include <ft2build.h>

#include <string>
#include <string_view>

#include "platform/font/font.h"
#include "platform/font/locate.h"

namespace font {

/// ISO 8859-1 bytes as the characters they are.
std::u32string latin1(std::string_view text);

struct Face::Impl {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  std::string path;
  std::string family;  ///< the family name the font gives
  int index = 0;
  Synthesis synthesis;
  double capHeight = 0;  ///< height of the capital letters, font units
  long bolden = 0;       ///< with synthetic bold: how much outlines are thickened, font units

  ~Impl();
  /// The glyph index of one character (0, the missing glyph, when the font has none).
  FT_UInt glyph(char32_t c) const { return FT_Get_Char_Index(face, c); }
  /// Advance of a glyph, font units, widened by synthetic bold; 0 when it cannot be read.
  long advanceUnits(FT_UInt glyphIndex) const;
};

}  // namespace font
