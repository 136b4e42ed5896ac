// The pass procedures that rewrite the text form: the input normalisers of
// pass 1 and the output formatters of pass 2. Each reads the input from where
// it stands to its end, writes the output and counts every line it reads.
#pragma once

#include "tintwork/state.h"

namespace tw {

/// Pass 1 from QUATTRO PRO: hatch indexes, no background, no Message.
void NormaliseQuattroPro(State& s);
/// Pass 1 from Harvard: hatch indexes, no Message.
void NormaliseHarvard(State& s);
/// Pass 1 from Applause II: colours, settings, styles, hatches, no background or Message.
void NormaliseApplause(State& s);
/// Pass 1 from WordPerfect: colours, settings, hatches, no background; Messages kept.
void NormaliseWordPerfect(State& s);
/// Pass 1 from PowerPoint: colours, settings, hatches, no Message.
void NormalisePowerPoint(State& s);
/// Pass 1 from 35mm Express: the standard colour table, a white background.
void Normalise35mmExpress(State& s);
/// Pass 1 from Lotus 123: the standard colour table, hatch indexes.
void NormaliseLotus123(State& s);
/// Pass 1 from Ventura: the standard colour table, hatch indexes, no Message.
void NormaliseVentura(State& s);
/// Pass 1 from COREL DRAW: colours and settings, no Message.
void NormaliseCorelDraw(State& s);
/// Pass 1 from PageMaker or Persuasion: colours, settings, hatches, no Message.
void NormalisePageMakerPersuasion(State& s);
/// Pass 1 from Hollywood or Word for Windows: colours, settings, hatches (Hollywood
/// only, by the source number), no Message.
void NormaliseHollywoodWinWord(State& s);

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
/// Pass 2 for QUATTRO PRO: hatches, fill colours 5 and 10, a background after every extent.
void FormatQuattroPro(State& s);
/// Pass 2 for Harvard: hatches and interior styles with companions.
void FormatHarvard(State& s);
/// Pass 2 for 35mm Express: its colour table, a background after every extent.
void Format35mmExpress(State& s);
/// Pass 2 for Lotus 123: its colour table and hatch numbering.
void FormatLotus123(State& s);
/// Pass 2 for Ventura: its colour table, hatches and interior styles with companions.
void FormatVentura(State& s);

}  // namespace tw
