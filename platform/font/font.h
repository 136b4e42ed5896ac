// Text in a real font (DejaVu Sans, or a face fontconfig chose) through FreeType, set at a
// character height and along any base and up direction, drawn into an RGB raster as whole pixels
// (no anti-aliasing).
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/image/image.h"

namespace font {

/// A direction or a point in image pixels (y grows downwards).
struct Vec {
  double x, y;
};

/// Forms a face is drawn in that its font file does not have: emboldened outlines, slanted
/// outlines.
struct Synthesis {
  bool bold = false;     ///< outlines thickened by 1/24 em, advances widened as much
  bool oblique = false;  ///< outlines slanted by 1/5 of their height
  bool operator==(const Synthesis&) const = default;
};

/// One loaded font face. Text is Unicode characters, or ISO 8859-1 bytes. The character height is
/// the height of the capital letters (baseline to cap line), so an "H" set at height h stands h
/// pixels tall. Glyph outlines are used unhinted, so every size and direction sets the same
/// shapes, scaled, and the same pixels on every run.
class Face {
 public:
  ~Face();
  Face(const Face&) = delete;
  Face& operator=(const Face&) = delete;

  /// The DejaVu Sans face of this machine (the file found in the font folders when the suite
  /// was built, else as fontconfig finds it, else any sans-serif face fontconfig offers);
  /// nullptr when no font could be found or loaded.
  static std::unique_ptr<Face> find();
  /// Face `index` of the font file at `path`, drawn with `synthesis`; nullptr when it cannot
  /// be loaded.
  static std::unique_ptr<Face> load(const std::string& path, int index = 0,
                                    Synthesis synthesis = {});

  /// Advance of the text set at the character height (pixels), along the baseline.
  double advance(std::u32string_view text, double height) const;
  /// Advance of ISO 8859-1 text.
  double advance(std::string_view text, double height) const;

  /// Draws the text, baseline start at (x, y) in image pixels (y down), character height in
  /// pixels, base and up as unit vectors in image coordinates, filled with colour, only
  /// inside the clip box [x0,x1)×[y0,y1) (and the image). A pixel is set when the glyph covers
  /// at least half of it.
  void draw(img::RgbImage& image, std::u32string_view text, double x, double y, double height,
            Vec base, Vec up, img::Rgb colour, int x0, int y0, int x1, int y1) const;
  /// Draws ISO 8859-1 text.
  void draw(img::RgbImage& image, std::string_view text, double x, double y, double height,
            Vec base, Vec up, img::Rgb colour, int x0, int y0, int x1, int y1) const;

  /// The font file the face was loaded from.
  const std::string& path() const;
  /// The face's index in its font file.
  int index() const;
  /// The forms drawn that the file does not have.
  Synthesis synthesis() const;
  /// True when the face has a glyph for the character.
  bool has(char32_t c) const;
  /// The face's family name ("DejaVu Sans").
  const std::string& family() const;
  /// The em size (the font size) of a face whose capital letters stand 1 tall.
  double emPerCapHeight() const;
  /// True when text in the face is bold: the file's own weight, or synthetic bold.
  bool bold() const;
  /// True when text in the face leans: the file's own italic, or synthetic oblique.
  bool italic() const;

  /// The FreeType objects behind the face (platform/font/impl.h).
  struct Impl;

 private:
  explicit Face(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace font
