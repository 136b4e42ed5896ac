// The dispatch tables of the two passes: source number or target code to the
// pass procedure.
#pragma once

#include <span>
#include <string_view>

#include "tintwork/state.h"

namespace tw {

/// A pass procedure: works on the shared state, reads the input to its end.
using Procedure = void (*)(State&);

/// One row of a dispatch table; a null procedure is not available.
struct Dispatch {
  std::string_view key;  ///< source number (pass 1) or target code (pass 2)
  Procedure procedure;   ///< what the pass runs for the key
};

/// Pass 1: source number to input normaliser.
std::span<const Dispatch> Pass1Table();

/// Pass 2: target code to output formatter or the line-art procedures.
std::span<const Dispatch> Pass2Table();

/// The first row whose key equals the text as a whole; null when none does.
const Dispatch* FindDispatch(std::span<const Dispatch> table, std::string_view key);

}  // namespace tw
