// Font List names as producers write them (PostScript names such as "Times-BoldItalic",
// gnuplot's "Helvetica Bold Oblique", fig2dev's "Times New Roman Bold", NCAR's and gnuplot's
// Hershey names) turned into what fontconfig is asked for.
#pragma once

#include <optional>
#include <string_view>

#include "platform/font/faces.h"
#include "rastel/true/charsets.h"

namespace rastel::truecolour {

/// What a Font List name asks for.
struct FontName {
  font::Request request;           ///< family, weight, slant for fontconfig
  Coding coding = Coding::latin1;  ///< latin1: the text is read by the character sets
};

/// The face a Font List name means; nothing for the device's own face ("DEFAULT",
/// "Hardware", an empty name), which is drawn in the face text has without a Font List.
std::optional<FontName> fontNameOf(std::string_view name);

}  // namespace rastel::truecolour
