// Text in SVG as text elements: cairo's SVG surface sets glyphs as paths, which no reader
// finds as text. Each text is marked in the drawing by an area in a colour that nothing
// else is drawn in, so it keeps its place among the shapes and the clip it is drawn under;
// the finished document then gets a <text> element in place of each mark.
#pragma once

#include <cairo.h>

#include <string>
#include <vector>

#include "platform/image/image.h"
#include "rastel/true/path.h"

namespace rastel::truecolour {

/// One text as SVG sets it.
struct SvgTextRun {
  std::u32string text;          ///< the characters
  std::string family;           ///< the font family
  bool bold = false;            ///< font-weight bold
  bool italic = false;          ///< font-style italic
  double size = 0;              ///< the font size, units
  Pixel start;                  ///< start of the baseline
  Pixel base{1, 0}, up{0, -1};  ///< unit directions of the baseline and of up, y down
  img::Rgb colour;
};

/// The text elements of one picture.
class SvgText {
 public:
  /// Draws the mark of `run` (filling `area`, where the text lies) and keeps its element.
  void add(cairo_t* cr, const Path& area, const SvgTextRun& run);
  /// The document with every mark in it replaced by its text element, in order.
  std::string place(const std::string& document) const;
  /// Forgets the texts of the picture before.
  void clear() { elements_.clear(); }

 private:
  std::vector<std::string> elements_;
};

}  // namespace rastel::truecolour
