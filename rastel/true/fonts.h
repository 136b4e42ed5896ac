// The metafile's fonts and character sets: the Font List and Character Set List, the Text
// Font Index and Character Set Indexes in force, and the face and characters each text is
// set in.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/font/faces.h"
#include "rastel/true/charsets.h"

namespace rastel::truecolour {

struct Drawing;
struct TextFace;
class Params;

/// Fonts and character sets as the metafile declares and selects them.
struct FontState {
  std::vector<std::string> fontList;  ///< Font List, index 1 first; empty: none given
  std::vector<Coding> charsets;       ///< Character Set List; empty: one set, ISO 8859-1
  long fontIndex = 1;                 ///< Text Font Index
  long charsetIndex = 1;              ///< Character Set Index
  long altCharsetIndex = 1;           ///< Alternate Character Set Index
};

/// The face chosen for the Text Font Index in force, and how its text bytes are read.
struct FontChoice {
  /// What fontconfig is asked for; nothing for the face text has without a Font List (no
  /// Font List, or a name of the device's own face).
  std::optional<font::Request> request;
  Coding g0 = Coding::latin1, g1 = Coding::latin1;  ///< the sets of the Character Set Indexes
};

/// The choice for the Text Font Index in force: its Font List name (an index outside the
/// list takes the first name), and the character sets, where a font of its own encoding
/// (Symbol, ZapfDingbats, a Greek Hershey font) reads the whole byte in it.
FontChoice chooseFont(const FontState& state);

/// A text ready to set: cairo's face for it (null when there is none: the text is skipped)
/// and its characters.
struct TextRun {
  const TextFace* face = nullptr;
  std::u32string chars;
};

/// The face and the characters of a text element's bytes under the fonts in force. Without
/// a face from fontconfig, text is set in the run's own face, looked up when first needed.
TextRun textRun(Drawing& d, std::string_view bytes);

/// Font List: its strings.
void setFontList(Drawing& d, Params& p);
/// Character Set List: pairs of a character set type and a designation tail.
void setCharsetList(Drawing& d, Params& p);

}  // namespace rastel::truecolour
