// The walk over a whole metafile: descriptors and defaults, each picture drawn into its own
// raster and handed on at End Picture.
#pragma once

#include <cstdio>
#include <functional>

#include "platform/image/image.h"

namespace font {
class Face;
class FaceCache;
}  // namespace font

namespace rastel::truecolour {

/// Status of a file whose first element is not Begin Metafile.
constexpr int kNotMetafile = -1001;

/// What the walk needs from its caller.
struct WalkSetup {
  int width = 640, height = 480;     ///< image size
  const font::Face* face = nullptr;  ///< the font; null skips text
  /// Where the faces of the Font List's names come from; null draws all text in `face`.
  font::FaceCache* faces = nullptr;
  /// Takes each finished picture (numbered from 1); false stops the walk.
  std::function<bool(const img::RgbImage&, int)> save;
};

/// What the walk found.
struct WalkResult {
  int status = 0;            ///< 0, kNotMetafile, or a status of drawing.h
  int pictures = 0;          ///< pictures handed on
  bool textSkipped = false;  ///< text was met with no font
  int refusedPrecision = 0;  ///< with kBadPrecision: the code of the precision element refused
};

/// Draws every picture of the metafile read from `in`. A metafile without pictures gives one
/// picture of its background; a picture cut short by an error is handed on as drawn so far.
WalkResult drawMetafile(std::FILE* in, const WalkSetup& setup);

}  // namespace rastel::truecolour
