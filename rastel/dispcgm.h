// Drawing one metafile: the element walk, the attribute elements, the mapping
// of points to the screen and the colours and fills of lines and polygons.
#pragma once

#include <cstdio>

#include "rastel/points.h"
#include "rastel/state.h"

namespace rastel {

/// Walks the metafile from its start to End Metafile, keeping the attributes
/// and drawing every Polyline and Polygon; rewinds the stream. Returns 0.
int displayCGM(State& state, std::FILE* CGMfile, PointBuffer& buffer);

/// Sets the drawing colour for a metafile colour index.
void set_color(const State& state, int colridx);

/// Sets the fill for an interior style, a fill colour index and a hatch index.
void set_interior(const State& state, int style, int fill, int hatch);

/// Screen position of a metafile point: (p - min) * scale from the picture's
/// bottom-left corner, y growing upwards, truncated towards zero. The product
/// and the sum are rounded to double precision, so 500 * 0.47 + 85 gives 320.
cgmPoint mapPoint(const State& state, int x, int y);

/// Line thickness for a width in metafile units: 3 when it covers more than
/// 3 pixels (the product in extended precision), else 1.
int lineThickness(const State& state, int width);

}  // namespace rastel
