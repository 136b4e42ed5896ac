// Where a walk draws its pictures: cairo surfaces for rasters (PNG, 24-bit PCX), SVG
// documents (one a picture) and PDF documents (one page a picture).
#pragma once

#include <cairo.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/image/image.h"

namespace rastel::truecolour {

class SvgText;

/// Where the pictures of a walk are drawn.
class Target {
 public:
  virtual ~Target() = default;
  /// Starts picture `number` (from 1) of `width` × `height` units filled with `background`;
  /// the context to draw with, owned by the target, or null when no surface could be made.
  virtual cairo_t* begin(int number, int width, int height, img::Rgb background) = 0;
  /// Ends the picture begun last and hands it on; false stops the walk.
  virtual bool finish(int number) = 0;
  /// Ends the output after the last picture; false when it could not be written.
  virtual bool end() { return true; }
  /// True for a raster: thin lines and clip boxes keep to whole pixels.
  virtual bool raster() const { return false; }
  /// The layer that sets text as text elements, or null when text is drawn as glyphs.
  virtual SvgText* textLayer() { return nullptr; }
};

/// Writes bytes of an output; false when they could not be written.
using Sink = std::function<bool(const unsigned char* data, size_t size)>;

/// Pictures as anti-aliased 24-bit rasters, each handed to `save` (false stops the walk).
std::unique_ptr<Target> imageTarget(std::function<bool(const img::RgbImage&, int)> save);
/// Pictures as SVG documents with their text as text elements, each handed to `save` whole
/// (false stops the walk).
std::unique_ptr<Target> svgTarget(std::function<bool(const std::string&, int)> save);
/// Pictures as the pages of one PDF document written to `sink` as it is made.
std::unique_ptr<Target> pdfTarget(Sink sink);

}  // namespace rastel::truecolour
