// The elements that set precisions, descriptor values, clipping and attributes.
#pragma once

#include "rastel/true/drawing.h"
#include "rastel/true/element.h"

namespace rastel::truecolour {

/// Applies a descriptor, control or attribute element; false when `code` is none of them.
bool applySetting(Drawing& d, const Element& element);

}  // namespace rastel::truecolour
