// The faces text is set in, by Text Font Index.
#pragma once

#include "rastel/true/drawing.h"

namespace rastel::truecolour {

/// The face for text of Text Font Index `index`, or null when no font was found (text is
/// then skipped). Every index takes the run's face (DejaVu Sans) for now.
const TextFace* faceFor(Drawing& d, long index);

}  // namespace rastel::truecolour
