// The rasterizer's options and the table that acts on them.
#pragma once

#include <string_view>

#include "rastel/state.h"

namespace rastel {

/// The option letters: H, W, Z, N and S take a number, F a word, B, T and P none.
constexpr const char* kOptionLetters = "Z:H:h:W:w:BbTtPpN:n:F:f:S:s:";

/// Reads a decimal number as "%d" does: leading blanks, an optional sign and
/// digits. False, leaving `value` unchanged, when it does not start with one.
bool readDecimal(std::string_view text, int& value);

/// Acts on one option letter and its argument (null for B, T and P). Option F takes png,
/// svg or pdf in either case: png as option P does, svg and pdf with option T, which alone
/// writes them; another word is kept in `badKind`.
void applyOption(State& state, int option, const char* optarg);

}  // namespace rastel
