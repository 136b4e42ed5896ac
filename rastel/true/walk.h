// The walk over a whole metafile: descriptors and defaults, each picture drawn into its own
// raster and handed on at End Picture.
#pragma once

#include <cstdio>
#include <functional>

#include "platform/image/image.h"
#include "rastel/true/params.h"
#include "rastel/true/target.h"

namespace font {
class Face;
class FaceCache;
}  // namespace font

namespace rastel::truecolour {

/// Status of a file whose first element is not Begin Metafile.
constexpr int kNotMetafile = -1001;

/// What the walk needs from its caller.
struct WalkSetup {
  int width = 640, height = 480;  ///< picture size without `longerSide`
  /// The longer side of each picture (option S), whose shorter side then follows the
  /// extent's shape; 0 for `width` × `height`.
  int longerSide = 0;
  /// Without `longerSide`: the picture is the part of `width` × `height` that the extent
  /// fills (vector outputs), not the whole.
  bool fitted = false;
  const font::Face* face = nullptr;  ///< the font; null skips text unless `findFace` is set
  /// Looks the font up when the first text is met (when `face` is null); null skips text.
  std::function<const font::Face*()> findFace;
  /// Where the faces of the Font List's names come from; null sets all text in the run's
  /// face.
  font::FaceCache* faces = nullptr;
  /// Where the pictures are drawn; null draws rasters handed to `save`.
  Target* target = nullptr;
  /// Takes each finished raster (numbered from 1) when there is no target; false stops the
  /// walk.
  std::function<bool(const img::RgbImage&, int)> save;
  /// Pictures drawn at most; those after them are read past, not drawn. 0: no bound.
  int maxPictures = 0;
  /// Draws without the shortcuts that give the same pixels (see Drawing::plain).
  bool plain = false;
};

/// The largest longer side a picture may be given.
constexpr int kMaxSide = 16384;

/// The size of a picture whose extent runs from `a` to `b`, as `setup` asks for it.
void pictureSize(const WalkSetup& setup, Point a, Point b, int& width, int& height);

/// What the walk found.
struct WalkResult {
  int status = 0;            ///< 0, kNotMetafile, or a status of drawing.h
  int pictures = 0;          ///< pictures handed on
  int skipped = 0;           ///< pictures read past beyond `maxPictures`
  bool textSkipped = false;  ///< text was met with no font
  int refusedPrecision = 0;  ///< with kBadPrecision: the code of the precision element refused
};

/// Draws every picture of the metafile read from `in`. A metafile without pictures gives one
/// picture of its background; a picture cut short by an error is handed on as drawn so far.
WalkResult drawMetafile(std::FILE* in, const WalkSetup& setup);

}  // namespace rastel::truecolour
