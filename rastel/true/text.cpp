#include "rastel/true/text.h"

#include <cmath>
#include <optional>

#include "platform/font/font.h"
#include "rastel/true/fonts.h"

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

font::Vec unit(Pixel v, font::Vec fallback) {
  double len = std::hypot(v.x, v.y);
  if (!(len > 0) || !std::isfinite(len)) return fallback;
  return {v.x / len, v.y / len};
}

double heightPixels(const Drawing& d) {
  double vdc = d.now.charHeight ? *d.now.charHeight : 0;
  return std::fabs(d.mapping.length(vdc));
}

/// Sets `text` with its start of baseline at `start` (already aligned) and remembers its end.
void setText(Drawing& d, const TextRun& text, Pixel start, double height, font::Vec base,
             font::Vec up) {
  double advance = text.face->advance(text.chars, height);
  const PixelBox& box = d.canvas->clipBox();
  // Text that starts further off the picture than it could reach is not set.
  double reach = 64.0 * (d.width + d.height);
  bool near = std::fabs(start.x) < reach && std::fabs(start.y) < reach;
  if (near && height >= 0.5 && height < 8.0 * (d.width + d.height)) {
    text.face->draw(d.canvas->image(), text.chars, start.x, start.y, height, base, up,
                    resolve(d.now.textColour, d.now.colours), box.x0, box.y0, box.x1, box.y1);
  }
  d.textEnd = {start.x + base.x * advance, start.y + base.y * advance};
}

/// The box Restricted Text is shrunk to, in pixels.
struct Fit {
  double width = 0, height = 0;
};

/// Aligns and sets the text at `at` (pixels), shrunk (never enlarged) to `fit` when given. A
/// box without width or height shrinks the text to nothing: it is not drawn and its advance
/// is zero.
void place(Drawing& d, const TextRun& text, Pixel at, std::optional<Fit> fit) {
  if (text.face == nullptr) {
    if (!text.chars.empty()) d.textSkipped = true;
    return;
  }
  if (!std::isfinite(at.x) || !std::isfinite(at.y)) return;
  font::Vec base = unit(d.mapping.direction(d.now.baseX, d.now.baseY), {1, 0});
  font::Vec up = unit(d.mapping.direction(d.now.upX, d.now.upY), {0, -1});
  double height = heightPixels(d);
  if (!std::isfinite(height)) return;
  if (fit && height > fit->height) height = fit->height;
  double advance = text.face->advance(text.chars, height);
  if (fit && advance > fit->width) {
    height *= fit->width / advance;
    advance = fit->width;
  }
  double along = -horizontalShift(d.now.alignH) * advance;
  double down = verticalShift(d.now.alignV) * height;
  Pixel start{at.x + base.x * along - up.x * down, at.y + base.y * along - up.y * down};
  setText(d, text, start, height, base, up);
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
  if (text.face == nullptr) {
    if (!text.chars.empty()) d.textSkipped = true;
    return;
  }
  font::Vec base = unit(d.mapping.direction(d.now.baseX, d.now.baseY), {1, 0});
  font::Vec up = unit(d.mapping.direction(d.now.upX, d.now.upY), {0, -1});
  double height = heightPixels(d);
  if (!std::isfinite(height)) return;
  setText(d, text, d.textEnd, height, base, up);
}

}  // namespace rastel::truecolour
