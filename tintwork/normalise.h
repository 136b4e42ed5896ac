// The input normalisers of pass 1: each reads the input from where it stands
// to its end, writes the normalised text form and counts every line it reads.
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

}  // namespace tw
