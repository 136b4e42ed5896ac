#include "rastel/true/text.h"

#include <cmath>
#include <optional>

#include "rastel/true/fonts.h"
#include "rastel/true/svgtext.h"

namespace rastel::truecolour {

namespace {

/// Where the baseline lies below the alignment point, in character heights, by the vertical
/// alignment: normal and base 0, top, cap, half, bottom.
double verticalShift(int alignV) {
  switch (alignV) {
    case 1:
      return 1.2;
    case 2:
      return 1.0;
    case 3:
      return 0.5;
    case 5:
      return -0.3;
    default:
      return 0.0;
  }
}

/// The fraction of the advance that lies before the alignment point: left 0, centre ½, right 1.
double horizontalShift(int alignH) {
  switch (alignH) {
    case 2:
      return 0.5;
    case 3:
      return 1.0;
    default:
      return 0.0;
  }
}

Pixel unit(Pixel v, Pixel fallback) {
  double len = std::hypot(v.x, v.y);
  if (!(len > 0) || !std::isfinite(len)) return fallback;
  return {v.x / len, v.y / len};
}

double heightPixels(const Drawing& d) {
  double vdc = d.now.charHeight ? *d.now.charHeight : 0;
  return std::fabs(d.mapping.length(vdc));
}

/// Sets cairo's font to the face at `size`, with its baseline along `base` and up along `up`
/// (the identity for measuring), leant along the baseline by synthetic oblique: outlines
/// unhinted, so every size and direction sets the same shapes, scaled.
void useFont(cairo_t* cr, const TextFace& face, double size, Pixel base, Pixel up) {
  cairo_set_font_face(cr, face.cairo);
  // A glyph point (x, y), y down, lands at size·(x·base − y·(up + slant·base)).
  Pixel rise{up.x + face.slant * base.x, up.y + face.slant * base.y};
  cairo_matrix_t m;
  cairo_matrix_init(&m, base.x * size, base.y * size, -rise.x * size, -rise.y * size, 0, 0);
  cairo_set_font_matrix(cr, &m);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
}

/// Advance of the text set at the character height, along the baseline.
double advanceOf(Drawing& d, const TextFace& face, const std::string& text, double height) {
  if (text.empty() || !(height > 0) || !std::isfinite(height)) return 0;
  useFont(d.cr, face, height * face.emPerCapHeight, {1, 0}, {0, -1});
  cairo_text_extents_t extents;
  cairo_text_extents(d.cr, text.c_str(), &extents);
  return extents.x_advance;
}

/// Sets the characters of `run` (`text` as UTF-8) with its start of baseline at `start`
/// (already aligned) and remembers its end.
void setText(Drawing& d, const TextRun& run, const std::string& text, Pixel start, double height,
             Pixel base, Pixel up) {
  const TextFace& face = *run.face;
  double advance = advanceOf(d, face, text, height);
  // Text that starts further off the picture than it could reach is not set.
  double reach = 64.0 * (d.width + d.height);
  bool near = std::fabs(start.x) < reach && std::fabs(start.y) < reach;
  img::Rgb colour = resolve(d.now.textColour, d.now.colours);
  double size = height * face.emPerCapHeight;
  if (near && height >= 0.5 * d.unit && height < 8.0 * (d.width + d.height) && !text.empty()) {
    if (SvgText* layer = d.target->textLayer()) {
      // The mark covers the text's box: below the baseline by descenders, above by accents.
      auto corner = [&](double along, double rise) {
        return Pixel{start.x + base.x * along + up.x * rise * height,
                     start.y + base.y * along + up.y * rise * height};
      };
      Path area = Path::through(
          {corner(0, -0.35), corner(advance, -0.35), corner(advance, 1.3), corner(0, 1.3)}, true);
      layer->add(d.cr, area,
                 SvgTextRun{run.chars, face.family, face.bold, face.italic, size, start, base, up,
                            colour});
    } else {
      useFont(d.cr, face, size, base, up);
      cairo_set_source_rgb(d.cr, colour.r / 255.0, colour.g / 255.0, colour.b / 255.0);
      cairo_new_path(d.cr);
      cairo_move_to(d.cr, start.x, start.y);
      cairo_show_text(d.cr, text.c_str());
      cairo_new_path(d.cr);
    }
  }
  d.textEnd = {start.x + base.x * advance, start.y + base.y * advance};
}

/// The box Restricted Text is shrunk to, in pixels.
struct Fit {
  double width = 0, height = 0;
};

/// True when `run` has a face to be set in; else the text is noted as skipped.
bool settable(Drawing& d, const TextRun& run) {
  if (run.face == nullptr && !run.chars.empty()) d.textSkipped = true;
  return run.face != nullptr;
}

/// Aligns and sets the text at `at` (pixels), shrunk (never enlarged) to `fit` when given. A
/// box without width or height shrinks the text to nothing: it is not drawn and its advance
/// is zero.
void place(Drawing& d, const TextRun& run, Pixel at, std::optional<Fit> fit) {
  if (!settable(d, run)) return;
  if (!std::isfinite(at.x) || !std::isfinite(at.y)) return;
  std::string text = utf8Of(run.chars);
  Pixel base = unit(d.mapping.direction(d.now.baseX, d.now.baseY), {1, 0});
  Pixel up = unit(d.mapping.direction(d.now.upX, d.now.upY), {0, -1});
  double height = heightPixels(d);
  if (!std::isfinite(height)) return;
  if (fit && height > fit->height) height = fit->height;
  double advance = advanceOf(d, *run.face, text, height);
  if (fit && advance > fit->width) {
    height *= fit->width / advance;
    advance = fit->width;
  }
  double along = -horizontalShift(d.now.alignH) * advance;
  double down = verticalShift(d.now.alignV) * height;
  Pixel start{at.x + base.x * along - up.x * down, at.y + base.y * along - up.y * down};
  setText(d, run, text, start, height, base, up);
}

}  // namespace

void drawText(Drawing& d, Params& p) {
  Point at = p.p();
  p.e();
  TextRun text = textRun(d, p.sf());
  place(d, text, d.mapping.map(at), std::nullopt);
}

void drawRestrictedText(Drawing& d, Params& p) {
  double dx = p.vdc(), dy = p.vdc();
  Point at = p.p();
  p.e();
  TextRun text = textRun(d, p.sf());
  place(d, text, d.mapping.map(at),
        Fit{std::fabs(d.mapping.length(dx)), std::fabs(d.mapping.length(dy))});
}

void appendText(Drawing& d, Params& p) {
  p.e();
  TextRun text = textRun(d, p.sf());
  if (!settable(d, text)) return;
  Pixel base = unit(d.mapping.direction(d.now.baseX, d.now.baseY), {1, 0});
  Pixel up = unit(d.mapping.direction(d.now.upX, d.now.upY), {0, -1});
  double height = heightPixels(d);
  if (!std::isfinite(height)) return;
  setText(d, text, utf8Of(text.chars), d.textEnd, height, base, up);
}

}  // namespace rastel::truecolour
