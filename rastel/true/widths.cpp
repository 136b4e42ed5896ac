#include "rastel/true/widths.h"

namespace rastel::truecolour {

namespace {

/// The colour parameters of an element: fixed colour indexes and direct components, then
/// direct components repeated in groups of three (Colour Table's entries).
struct Layout {
  int code;
  int indexes;     ///< colour indexes
  int components;  ///< direct colour components
  bool entries;    ///< followed by any number of direct colours
};

/// A colour parameter (CO) counts as one index in indexed mode, three components in direct.
constexpr int kColourParameter = -1;

constexpr Layout kLayouts[] = {
    {110, 0, 6, false},                 // Colour Value Extent
    {207, 0, 3, false},                 // Background Colour
    {534, 1, 0, true},                  // Colour Table
    {504, kColourParameter, 0, false},  // Line Colour
    {508, kColourParameter, 0, false},  // Marker Colour
    {514, kColourParameter, 0, false},  // Text Colour
    {523, kColourParameter, 0, false},  // Fill Colour
    {529, kColourParameter, 0, false},  // Edge Colour
};

bool fits(const Layout& layout, size_t length, size_t indexBytes, size_t componentBytes) {
  size_t fixed = static_cast<size_t>(layout.indexes) * indexBytes +
                 static_cast<size_t>(layout.components) * componentBytes;
  if (!layout.entries) return length == fixed;
  return length >= fixed && (length - fixed) % (3 * componentBytes) == 0;
}

/// True when the first `count` 16-bit words of `data` are below 256.
bool smallWords(std::span<const uint8_t> data, int count) {
  for (size_t k = 0; k < 2 * static_cast<size_t>(count) && k < data.size(); k += 2) {
    if (data[k] != 0) return false;
  }
  return true;
}

}  // namespace

Precisions elementPrecisions(int code, std::span<const uint8_t> data, const Precisions& now) {
  const size_t length = data.size();
  if (now.colourDeclared && now.colourIndexDeclared) return now;
  for (Layout layout : kLayouts) {
    if (layout.code != code) continue;
    if (layout.indexes == kColourParameter) {
      layout.indexes = now.directColour ? 0 : 1;
      layout.components = now.directColour ? 3 : 0;
    }
    size_t index = static_cast<size_t>(now.colourIndex / 8);
    size_t component = static_cast<size_t>(now.colour / 8);
    if (fits(layout, length, index, component)) return now;
    size_t wideIndex = now.colourIndexDeclared ? index : 2;
    size_t wideComponent = now.colourDeclared ? component : 2;
    if (!fits(layout, length, wideIndex, wideComponent)) return now;
    bool padded = length % 2 == 0 && length > 0 && fits(layout, length - 1, index, component);
    if (padded && !now.colourIndexDeclared && !smallWords(data, layout.indexes)) return now;
    Precisions wide = now;
    wide.colourIndex = static_cast<int>(8 * wideIndex);
    wide.colour = static_cast<int>(8 * wideComponent);
    return wide;
  }
  return now;
}

}  // namespace rastel::truecolour
