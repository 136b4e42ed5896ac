// Paths in picture units (pixels or points, y down) as cairo takes them: moves, lines,
// cubic curves and closes. A path whose points stray far beyond the picture is cut to a box
// around it before cairo sees it, as cairo holds coordinates in 24.8 fixed point.
#pragma once

#include <cairo.h>

#include <vector>

#include "rastel/true/mapping.h"

namespace rastel::truecolour {

/// One path of any number of parts.
struct Path {
  /// What each step does; a curve takes three points, the others one, close none.
  enum class Op : unsigned char { move, line, curve, close };
  std::vector<Op> ops;        ///< the steps in order
  std::vector<Pixel> points;  ///< their points in order

  void moveTo(Pixel p);                         ///< starts a part
  void lineTo(Pixel p);                         ///< a line (a move when no part is open)
  void curveTo(Pixel c1, Pixel c2, Pixel end);  ///< a cubic Bézier curve
  void close();                                 ///< closes the part being drawn
  void append(const Path& other);               ///< the other's parts after this one's
  bool empty() const { return ops.empty(); }    ///< no step at all
  /// The path of the points joined by lines (closed when asked); points that are not
  /// finite are left out.
  static Path through(const std::vector<Pixel>& points, bool closed);
};

/// How a path is handed to cairo.
struct Emit {
  bool forFill = false;       ///< cut as an area (parts closed) rather than as lines
  bool snap = false;          ///< points moved to the centre of the pixel they fall in
  int width = 0, height = 0;  ///< the picture, for the snap to keep points inside it
};

/// Sets `path` as cairo's current path (the context's matrix is the identity).
void setPath(cairo_t* cr, const Path& path, const Emit& how);

}  // namespace rastel::truecolour
