// The output formatters of pass 2 for direct-colour targets: each reads the
// input from where it stands to its end, writes the target's form and counts
// every line it reads.
#pragma once

#include "tintwork/state.h"

namespace tw {

/// Pass 2 for Applause II: direct colour, a grey background before every picture body.
void FormatApplause(State& s);
/// Pass 2 for WordPerfect: direct colour, a grey background before every picture body.
void FormatWordPerfect(State& s);
/// Pass 2 for PowerPoint: direct colour, hatches with solid companions.
void FormatPowerPoint(State& s);
/// Pass 2 for COREL DRAW: direct colour, a solid companion after hatch styles.
void FormatCorelDraw(State& s);
/// Pass 2 for PageMaker or Persuasion: direct colour, hatches with solid companions.
void FormatPageMakerPersuasion(State& s);
/// Pass 2 for Hollywood or Word for Windows (by the target code): direct colour,
/// hatches with solid companions.
void FormatHollywoodWinWord(State& s);

}  // namespace tw
