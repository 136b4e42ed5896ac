/*
 * Reads a metafile element by element and turns each picture into one drawing on a target.
 * Settings change the current state in `d.now`; elements met outside a picture also copy it to
 * `d.defaults`, from which each picture starts. The picture's size, mapping, context and clip are
 * made only when its body begins, since the settings before it can still change the extent. Ending
 * a picture hands it to the target and restores the defaults.
 */
#include "rastel/true/walk.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "formats/elementreader.h"
#include "rastel/true/drawing.h"
#include "rastel/true/element.h"
#include "rastel/true/paint.h"
#include "rastel/true/primitives.h"
#include "rastel/true/settings.h"

namespace rastel::truecolour {

namespace {

/// The extent a picture is placed by: its VDC Extent, else the default extent of its VDC
/// type, (0, 0)-(32767, 32767) for integer VDC and (0, 0)-(1, 1) for real VDC.
std::pair<Point, Point> placementExtent(const PictureState& state) {
  if (state.extent) return *state.extent;
  if (state.precisions.vdcReal) return {{0, 0}, {1, 1}};
  return {{0, 0}, {32767, 32767}};
}

// The order matters: the size feeds the mapping, the target needs the size to make a context, and
// the clip needs both the context and the mapping.
void beginBody(Drawing& d, const WalkSetup& setup, int number) {
  auto [a, b] = placementExtent(d.now);
  pictureSize(setup, a, b, d.width, d.height);
  // With a longer side of 1280 and a setup of 640 × 480 the unit is 2.0, so lengths counted in
  // units grow with the picture. The 1 keeps the divisor above zero.
  d.unit = setup.longerSide > 0
               ? setup.longerSide / static_cast<double>(std::max({setup.width, setup.height, 1}))
               : 1.0;
  d.mapping = fitExtent(a, b, d.width, d.height);
  // Filling in the extent lets `applyClip` fall back to it when no clip rectangle is set.
  if (!d.now.extent) d.now.extent = {a, b};
  if (!d.now.charHeight) d.now.charHeight = std::fabs(b.y - a.y) / 100;
  d.cr = d.target->begin(number, d.width, d.height, d.now.colours.backgroundColour());
  d.inBody = true;
  d.linePhase = d.edgePhase = 0;
  applyClip(d);
}

/// Applies the elements packed inside Metafile Defaults Replacement.
void replaceDefaults(Drawing& d, std::span<const uint8_t> data) {
  // Each inner element is taken as its header gives it; one cut short ends the list.
  cgm::SpanBytes in{data};
  cgm::ElementHeader header;
  while (cgm::readHeader(in, header, cgm::Partitions::Join) == cgm::ReadStatus::Ok) {
    auto size = static_cast<size_t>(header.size);
    // Checked before the buffer is resized, so a false length in a header cannot ask for more
    // bytes than the list holds.
    if (size > in.left()) return;
    Element inner;
    inner.code = header.code;
    inner.data.resize(size);
    in.bytes(inner.data.data(), size);
    int pad;
    // Parameters of odd length are followed by a pad byte; left unread, it would be taken as the
    // start of the next header.
    if (size % 2 == 1) in.byte(pad);
    applySetting(d, inner);
    if (d.status != 0) return;
  }
}

}  // namespace

Drawing::~Drawing() {
  for (auto& entry : textFaces) cairo_font_face_destroy(entry.second.cairo);
  for (auto& [key, pattern] : hatches) cairo_pattern_destroy(pattern);
  for (auto& [key, pattern] : hatchMasks) cairo_pattern_destroy(pattern);
}

void pictureSize(const WalkSetup& setup, Point a, Point b, int& width, int& height) {
  width = setup.width;
  height = setup.height;
  if (setup.longerSide <= 0 && !setup.fitted) return;
  double dx = std::fabs(b.x - a.x), dy = std::fabs(b.y - a.y);
  double side = setup.longerSide > 0 ? std::min(setup.longerSide, kMaxSide) : 0;
  // Written as a negation so that NaN fails too. Such an extent gives a square of the longer side,
  // or without one the setup's width and height.
  if (!(dx > 0 && dy > 0 && std::isfinite(dx) && std::isfinite(dy) && dx / dy < 1e6 &&
        dy / dx < 1e6)) {
    if (side > 0) width = height = static_cast<int>(side);
    return;
  }
  double w = side, h = side;
  if (side == 0) {
    // The smaller scale fits both sides: a 1 × 1 extent in 640 × 480 scales by 480 and gives 480 ×
    // 480.
    double scale = std::min(setup.width / dx, setup.height / dy);
    w = dx * scale;
    h = dy * scale;
  } else if (dx >= dy) {
    h = side * dy / dx;
  } else {
    w = side * dx / dy;
  }
  width = std::max(1, static_cast<int>(std::lround(w)));
  height = std::max(1, static_cast<int>(std::lround(h)));
}

void applyClip(Drawing& d) {
  if (d.cr == nullptr) return;
  // Cairo can only narrow a clip, so the old one is dropped before a new one is set.
  cairo_reset_clip(d.cr);
  auto rect = d.now.clipRect ? d.now.clipRect : d.now.extent;
  if (!d.now.clipOn || !rect) return;
  Pixel a = d.mapping.map(rect->first), b = d.mapping.map(rect->second);
  double x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x), y0 = std::min(a.y, b.y),
         y1 = std::max(a.y, b.y);
  if (!std::isfinite(x0) || !std::isfinite(x1) || !std::isfinite(y0) || !std::isfinite(y1)) return;
  if (d.target->raster()) {
    // On a raster the clip takes whole pixels: those the box's edges fall in.
    x0 = std::floor(x0);
    y0 = std::floor(y0);
    // Edges at 10.2 and 20.7 give 10 to 21, so pixels 10 to 20 are drawn.
    x1 = std::floor(x1) + 1;
    y1 = std::floor(y1) + 1;
  }
  auto held = [](double v) { return std::clamp(v, -1e6, 1e6); };
  x0 = held(x0), x1 = held(x1), y0 = held(y0), y1 = held(y1);
  cairo_rectangle(d.cr, x0, y0, x1 - x0, y1 - y0);
  cairo_clip(d.cr);
}

WalkResult drawMetafile(std::FILE* in, const WalkSetup& setup) {
  WalkResult result;
  std::unique_ptr<Target> rasters;
  Drawing d;
  d.target = setup.target;
  if (d.target == nullptr) {
    rasters = imageTarget(setup.save);
    d.target = rasters.get();
  }
  d.width = setup.width;
  d.height = setup.height;
  d.face = setup.face;
  d.faces = setup.faces;
  d.findFace = setup.findFace;
  d.plain = setup.plain;
  Element e;
  cgm::FileBytes bytes{in};
  auto read = [&] { return cgm::readElement(bytes, e, kMaxElementBytes); };
  if (read() != cgm::ElementRead::Ok || e.code != cgm::kBeginMetafile) {
    result.status = kNotMetafile;
    return result;
  }
  bool stopped = false;
  // A picture's attributes, and what its body computed (extent, character height), end with
  // it: the next picture starts again from the metafile's defaults.
  auto finishPicture = [&]() {
    endFigure(d);
    if (d.inBody && !stopped) {
      if (!d.target->finish(++result.pictures)) stopped = true;
    }
    d.cr = nullptr;
    d.inPicture = d.inBody = false;
    d.now = d.defaults;
    d.textEnd = {};
  };
  bool skipping = false;  // inside a picture beyond the bound: read past, not drawn
  for (;;) {
    cgm::ElementRead got = read();
    if (got != cgm::ElementRead::Ok) {
      d.status = got == cgm::ElementRead::TooLarge ? kElementTooLarge : kCutShort;
      break;
    }
    if (e.code == cgm::kEndMetafile) break;
    if (skipping) {
      // End Picture itself is still read past; drawing can resume only with the element after it.
      skipping = e.code != cgm::kEndPicture;
      continue;
    }
    switch (e.code) {
      case cgm::kBeginPicture:
        if (d.inPicture) finishPicture();
        if (setup.maxPictures > 0 && result.pictures >= setup.maxPictures) {
          ++result.skipped;
          skipping = true;
          break;
        }
        d.now = d.defaults;
        d.inPicture = true;
        break;
      case cgm::kBeginPictureBody:
        if (d.inPicture && !d.inBody) beginBody(d, setup, result.pictures + 1);
        break;
      case cgm::kEndPicture:
        if (d.inPicture) {
          // A picture without a body still comes out, as its background alone.
          if (!d.inBody) beginBody(d, setup, result.pictures + 1);
          finishPicture();
        }
        break;
      case cgm::kMetafileDefaultsReplacement:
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
  // After an error or early end of input, a picture is handed on only if its body had begun.
  if (d.inPicture && d.inBody) finishPicture();
  if (result.pictures == 0 && d.status == 0 && !stopped) {
    d.now = d.defaults;
    d.inPicture = true;
    beginBody(d, setup, 1);
    finishPicture();
  }
  result.status = d.status;
  result.textSkipped = d.textSkipped;
  result.refusedPrecision = d.refusedPrecision;
  return result;
}

}  // namespace rastel::truecolour
