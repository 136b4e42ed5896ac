// Wildcard arguments: "*" and "?" that reach the program unexpanded.
#pragma once

#include <string>
#include <vector>

namespace rastel {

/// Replaces every argument that holds "*" or "?" by the regular files it
/// matches, sorted by name; one that matches none stays as typed. Other
/// characters, brackets included, match only themselves.
std::vector<std::string> expandWildcards(const std::vector<std::string>& arguments);

}  // namespace rastel
