// The targets tintwork knows, checked before the road starts.
#pragma once

#include <string_view>

namespace road {

/// True for "01" to "15" and for any argument beginning with "Z" (line art, "ZTK" and a
/// file label), the arguments tintwork rewrites for.
bool isTarget(std::string_view target);

/// The format code a rewrite for the target tags the Metafile Description with: the
/// target itself, or "15" for line art.
std::string_view formatCode(std::string_view target);

}  // namespace road
