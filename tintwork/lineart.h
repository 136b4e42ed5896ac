// Line art: black outlines and empty interiors, and random colouring of line art.
#pragma once

#include "tintwork/state.h"
#include "tintwork/status.h"

namespace tw {

/// Reads the format tag of the normalised text and sets the line-art outcome:
/// 1 convert (marker not line art), 2 colour (line art, answered "y"), 0 copy
/// (answered "n", or the input ended). Re-tags and exchanges the files for 1
/// and 2; leaves the input at its first line, the output empty, the pass-2
/// count 0. Keys come from standard input.
void CheckLineArt(State& s);

/// CheckLineArt with the keys taken from `readKey`.
void CheckLineArt(State& s, const KeyReader& readKey);

/// Removes colours, fills, hatches and edge settings after the Clip Indicator
/// and puts black outlines with empty interiors in their place.
void ConvertLineArt(State& s);

/// Gives every filled shape a solid fill from the cycle 2..11, starting at
/// random (3 and 11 twice as likely), and the standard colour table.
void ColourLineArt(State& s);

/// ColourLineArt with the first fill colour given (2 to 11).
void ColourLineArt(State& s, int firstColour);

/// The first fill colour for a draw from 0 to 11: 0 gives 3, 1 gives 11.
int FirstFillColour(int draw);

/// The pass-2 procedure of the line-art target: CheckLineArt, then
/// ConvertLineArt, ColourLineArt or CopyRemainingLines by its outcome.
void LineArt(State& s);

}  // namespace tw
