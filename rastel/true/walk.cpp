#include "rastel/true/walk.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "rastel/true/drawing.h"
#include "rastel/true/element.h"
#include "rastel/true/paint.h"
#include "rastel/true/primitives.h"
#include "rastel/true/settings.h"

namespace rastel::truecolour {

namespace {

constexpr int kBeginMetafile = 1, kEndMetafile = 2, kBeginPicture = 3, kBeginPictureBody = 4,
              kEndPicture = 5, kDefaultsReplacement = 112;

/// The extent a picture is placed by: its VDC Extent, else the default extent of its VDC
/// type, (0, 0)-(32767, 32767) for integer VDC and (0, 0)-(1, 1) for real VDC.
std::pair<Point, Point> placementExtent(const PictureState& state) {
  if (state.extent) return *state.extent;
  if (state.precisions.vdcReal) return {{0, 0}, {1, 1}};
  return {{0, 0}, {32767, 32767}};
}

void beginBody(Drawing& d) {
  auto [a, b] = placementExtent(d.now);
  d.mapping = fitExtent(a, b, d.width, d.height);
  if (!d.now.extent) d.now.extent = {a, b};
  if (!d.now.charHeight) d.now.charHeight = std::fabs(b.y - a.y) / 100;
  d.canvas = std::make_unique<Canvas>(d.width, d.height, d.now.colours.backgroundColour());
  d.inBody = true;
  applyClip(d);
}

/// Applies the elements packed inside Metafile Defaults Replacement.
void replaceDefaults(Drawing& d, std::span<const uint8_t> data) {
  size_t at = 0;
  while (at + 2 <= data.size()) {
    int header = (data[at] << 8) | data[at + 1];
    at += 2;
    size_t length = header & 0x1F;
    if (length == 31) {
      if (at + 2 > data.size()) return;
      length = ((data[at] << 8) | data[at + 1]) & 0x7FFF;
      at += 2;
    }
    if (at + length > data.size()) return;
    Element inner;
    inner.code = (header >> 12) * 100 + ((header >> 5) & 0x7F);
    inner.data.assign(data.begin() + static_cast<long>(at),
                      data.begin() + static_cast<long>(at + length));
    at += length + length % 2;
    applySetting(d, inner);
    if (d.status != 0) return;
  }
}

}  // namespace

void applyClip(Drawing& d) {
  if (!d.canvas) return;
  PixelBox box{0, 0, d.width, d.height};
  auto rect = d.now.clipRect ? d.now.clipRect : d.now.extent;
  if (d.now.clipOn && rect) {
    Pixel a = d.mapping.map(rect->first), b = d.mapping.map(rect->second);
    double x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x), y0 = std::min(a.y, b.y),
           y1 = std::max(a.y, b.y);
    auto whole = [](double v) { return static_cast<int>(std::clamp(v, -1.0, 1e6)); };
    if (std::isfinite(x0) && std::isfinite(x1) && std::isfinite(y0) && std::isfinite(y1)) {
      box = {whole(std::floor(x0)), whole(std::floor(y0)), whole(std::floor(x1) + 1),
             whole(std::floor(y1) + 1)};
    }
  }
  d.canvas->clip(box);
}

WalkResult drawMetafile(std::FILE* in, const WalkSetup& setup) {
  WalkResult result;
  Drawing d;
  d.width = setup.width;
  d.height = setup.height;
  d.face = setup.face;
  d.faces = setup.faces;
  Element e;
  if (readElement(in, e) != ElementRead::Ok || e.code != kBeginMetafile) {
    result.status = kNotMetafile;
    return result;
  }
  bool stopped = false;
  // A picture's attributes, and what its body computed (extent, character height), end with
  // it: the next picture starts again from the metafile's defaults.
  auto finishPicture = [&]() {
    endFigure(d);
    if (d.canvas && !stopped) {
      if (!setup.save(d.canvas->image(), ++result.pictures)) stopped = true;
    }
    d.canvas.reset();
    d.inPicture = d.inBody = false;
    d.now = d.defaults;
    d.textEnd = {};
  };
  for (;;) {
    ElementRead read = readElement(in, e);
    if (read != ElementRead::Ok) {
      d.status = read == ElementRead::TooLarge ? kElementTooLarge : kCutShort;
      break;
    }
    if (e.code == kEndMetafile) break;
    switch (e.code) {
      case kBeginPicture:
        if (d.inPicture) finishPicture();
        d.now = d.defaults;
        d.inPicture = true;
        break;
      case kBeginPictureBody:
        if (d.inPicture && !d.inBody) beginBody(d);
        break;
      case kEndPicture:
        if (d.inPicture) {
          if (!d.inBody) beginBody(d);
          finishPicture();
        }
        break;
      case kDefaultsReplacement:
        replaceDefaults(d, e.data);
        break;
      default:
        if (!applySetting(d, e)) drawPrimitive(d, e);
    }
    // Elements outside a picture (the descriptor, Metafile Defaults Replacement) set the
    // defaults.
    if (!d.inPicture) d.defaults = d.now;
    if (d.status != 0 || stopped) break;
  }
  if (d.inPicture && d.inBody) finishPicture();
  if (result.pictures == 0 && d.status == 0 && !stopped) {
    d.now = d.defaults;
    d.inPicture = true;
    beginBody(d);
    finishPicture();
  }
  result.status = d.status;
  result.textSkipped = d.textSkipped;
  result.refusedPrecision = d.refusedPrecision;
  return result;
}

}  // namespace rastel::truecolour
