// How the road tells a refusal from a rewrite: tintwork refuses a metafile by copying
// its text unchanged, and a rewrite always tags the first Metafile Description with
// the target's format code. An unchanged text without that tag is therefore refused;
// one that holds the tag already is asked again for another target.
#pragma once

#include <string>
#include <string_view>

namespace road {

/// The first Metafile Description of a text form, as the refusal line quotes it.
struct Description {
  bool present = false;  ///< the text has a Metafile Description
  bool tagged = false;   ///< it carries the format tag of the code asked about
  std::string text;      ///< its string, control characters and quotes as "?"
};

/// Reads the text form's first Metafile Description (the line after the first code line
/// of element 102) and tells whether its format tag ("TINTWORK/", a marker, two digits)
/// names `code`.
Description readDescription(const std::string& path, std::string_view code);

/// A target whose rewrite would change a text tagged for `code`: the probe that tells a
/// refusal of an already tagged text from a rewrite that changed nothing.
std::string_view probeTarget(std::string_view code);

/// Why tintwork refused the metafile, as the refusal line says it.
std::string refusalReason(const Description& description);

}  // namespace road
