// Drawing text: each glyph outline is scaled, turned and moved into place in 26.6 pixels, then
// filled through FreeType's scan converter, which hands over the covered spans of each row
// inside the clip box; a pixel is set when it is at least half covered.
#include <freetype/ftoutln.h>

#include <algorithm>
#include <cmath>

#include "platform/font/impl.h"

namespace font {

namespace {

/// Heights and positions beyond these are not drawn: FreeType's fixed-point outlines would
/// overflow long before such text could be seen.
constexpr double kLargestHeight = 65536;
constexpr double kFarthest = 1 << 20;
/// Span x positions are 16-bit in FreeType.
constexpr int kWidestClip = 32767;
constexpr int kHalfCovered = 128;
/// How far synthetic oblique slants a glyph along its baseline per unit of its height.
constexpr double kObliqueSlant = 0.2;

/// What the span callback paints into. Rows are FreeType rows (y up): image row = -y - 1.
struct Painter {
  img::RgbImage* image;
  img::Rgb colour;
  int x0, y0, x1, y1;  ///< the clip box, image pixels
};

void paintSpans(int y, int count, const FT_Span* spans, void* user) {
  auto* p = static_cast<Painter*>(user);
  const int row = -y - 1;
  if (row < p->y0 || row >= p->y1) return;
  for (int i = 0; i < count; ++i) {
    if (spans[i].coverage < kHalfCovered) continue;
    const int from = std::max<int>(spans[i].x, p->x0);
    const int to = std::min<int>(spans[i].x + spans[i].len, p->x1);
    for (int x = from; x < to; ++x) {
      size_t at = (static_cast<size_t>(row) * static_cast<size_t>(p->image->width) +
                   static_cast<size_t>(x)) *
                  3;
      p->image->rgb[at] = p->colour.r;
      p->image->rgb[at + 1] = p->colour.g;
      p->image->rgb[at + 2] = p->colour.b;
    }
  }
}

FT_Fixed fixed16(double v) { return static_cast<FT_Fixed>(std::lround(v * 65536.0)); }

FT_Pos pos26(double v) { return static_cast<FT_Pos>(std::lround(v * 64.0)); }

}  // namespace

void Face::draw(img::RgbImage& image, std::string_view text, double x, double y, double height,
                Vec base, Vec up, img::Rgb colour, int x0, int y0, int x1, int y1) const {
  draw(image, latin1(text), x, y, height, base, up, colour, x0, y0, x1, y1);
}

void Face::draw(img::RgbImage& image, std::u32string_view text, double x, double y, double height,
                Vec base, Vec up, img::Rgb colour, int x0, int y0, int x1, int y1) const {
  if (!(height > 0 && height <= kLargestHeight) || !std::isfinite(x) || !std::isfinite(y) ||
      std::fabs(x) > kFarthest || std::fabs(y) > kFarthest) {
    return;
  }
  if (image.width <= 0 || image.height <= 0 ||
      image.rgb.size() !=
          static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 3) {
    return;
  }
  Painter painter{&image,
                  colour,
                  std::max(x0, 0),
                  std::max(y0, 0),
                  std::min({x1, image.width, kWidestClip}),
                  std::min({y1, image.height, kWidestClip})};
  if (painter.x0 >= painter.x1 || painter.y0 >= painter.y1) return;

  // Font units to 26.6 pixels in FreeType's y-up space, where (X, Y) is image pixel (X, -Y):
  // a glyph point (u, v) lands at pen + s·u·base + s·v·up, and with synthetic oblique at
  // pen + s·(u + v/5)·base + s·v·up.
  const double s = height / impl_->capHeight * 64.0;
  const double slant = impl_->synthesis.oblique ? kObliqueSlant : 0.0;
  FT_Matrix m;
  m.xx = fixed16(s * base.x);
  m.xy = fixed16(s * (up.x + slant * base.x));
  m.yx = fixed16(-s * base.y);
  m.yy = fixed16(-s * (up.y + slant * base.y));

  FT_Raster_Params params{};
  params.flags = FT_RASTER_FLAG_AA | FT_RASTER_FLAG_DIRECT | FT_RASTER_FLAG_CLIP;
  params.gray_spans = paintSpans;
  params.user = &painter;
  params.clip_box = {painter.x0, -painter.y1, painter.x1, -painter.y0};

  const double unitsToPixels = height / impl_->capHeight;
  long units = 0;  // advance so far, font units
  for (char32_t c : text) {
    const FT_UInt g = impl_->glyph(c);
    const double along = static_cast<double>(units) * unitsToPixels;
    units += impl_->advanceUnits(g);
    const double penX = x + along * base.x, penY = y + along * base.y;
    if (std::fabs(penX) > kFarthest || std::fabs(penY) > kFarthest) continue;
    if (FT_Load_Glyph(impl_->face, g, FT_LOAD_NO_SCALE) != 0) continue;
    FT_GlyphSlot slot = impl_->face->glyph;
    if (slot->format != FT_GLYPH_FORMAT_OUTLINE || slot->outline.n_points == 0) continue;
    if (impl_->bolden > 0) FT_Outline_EmboldenXY(&slot->outline, impl_->bolden, impl_->bolden);
    FT_Outline_Transform(&slot->outline, &m);
    FT_Outline_Translate(&slot->outline, pos26(penX), pos26(-penY));
    FT_BBox box;
    FT_Outline_Get_CBox(&slot->outline, &box);
    if (box.xMax < painter.x0 * 64 || box.xMin > painter.x1 * 64 || box.yMax < -painter.y1 * 64 ||
        box.yMin > -painter.y0 * 64) {
      continue;  // wholly outside the clip box
    }
    FT_Outline_Render(impl_->library, &slot->outline, &params);
  }
}

}  // namespace font
