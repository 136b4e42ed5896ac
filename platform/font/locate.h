// The ways of finding the font file, in the order they are tried.
#pragma once

#include <span>
#include <string>

namespace font {

/// One way of finding the font file: its path, or empty when it finds none.
using FontSource = std::string (*)();

/// The ways to try, best first: the DejaVu Sans file found when the suite was built (no
/// search at run time, when it is still there), DejaVu Sans as fontconfig finds it, then
/// whatever sans-serif face fontconfig offers.
std::span<const FontSource> fontSources();

}  // namespace font
