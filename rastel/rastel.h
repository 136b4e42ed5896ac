// The rasterizer's driver: banner, drivers, options, adapter table, target
// directory and the sequence of steps for each metafile.
#pragma once

#include <string>
#include <vector>

namespace rastel {

/// Writes the usage text to standard output.
void Usage();

/// The whole run on the arguments (the program name first, wildcards already
/// expanded); returns the exit code.
int rastelMain(const std::vector<std::string>& arguments);

}  // namespace rastel
