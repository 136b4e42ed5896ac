// Text, Restricted Text and Append Text, set in the font at the Character Height along the
// Character Orientation, placed by the Text Alignment.
#pragma once

#include "rastel/true/drawing.h"

namespace rastel::truecolour {

/// Text: a point, the final flag, the string.
void drawText(Drawing& d, Params& p);
/// Restricted Text: the box, a point, the final flag, the string; shrunk to fit the box, not
/// drawn when the box has no width or no height.
void drawRestrictedText(Drawing& d, Params& p);
/// Append Text: the final flag and the string, going on where the last text ended.
void appendText(Drawing& d, Params& p);

}  // namespace rastel::truecolour
