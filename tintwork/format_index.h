// The output formatters of pass 2 for index targets: each reads the input
// from where it stands to its end, writes the target's form and counts every
// line it reads.
#pragma once

#include "tintwork/state.h"

namespace tw {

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
