// Option P: the drawn window saved as an indexed PNG file in place of the PCX file.
#pragma once

#include <string>

#include "rastel/placement.h"
#include "rastel/state.h"

namespace rastel {

/// Saves the window as an 8-bit indexed PNG file: the picture the PCX file would hold, with
/// the colours of the colour map it would carry once finished (the black-and-white types
/// black and white, CGA 320 × 200 the four colours its map names). 0, or the PCX toolkit's
/// result for the window (pcx::kBadWindow and the rest), or pcx::kFileError when the file
/// cannot be written in full (then no file is left, and `reason` is the system's error number;
/// ENOSYS when no PNG writer was loaded into `state.pngWriter`).
int savePng(const State& state, const Window& window, const std::string& path, int& reason);

}  // namespace rastel
