/*
 * Turns colour parameters into RGB in two stages. readColour scales a direct value at once, by the
 * extent in force at that moment, but keeps an index as it is; resolve looks the index up at
 * drawing time, so table entries set in between still count. An index without an entry falls back
 * to the default table, and index 0 to the background.
 */
#include "rastel/true/colour.h"

#include <cmath>

namespace rastel::truecolour {

namespace {

constexpr img::Rgb kDefaultTable[16] = {
    {255, 255, 255}, {0, 0, 0},     {255, 0, 0},     {0, 255, 0},     {0, 0, 255}, {255, 255, 0},
    {255, 0, 255},   {0, 255, 255}, {128, 128, 128}, {128, 0, 0},     {0, 128, 0}, {0, 0, 128},
    {128, 128, 0},   {128, 0, 128}, {0, 128, 128},   {192, 192, 192},
};

uint8_t scaled(uint32_t value, uint32_t low, uint32_t high) {
  // An extent of zero width would divide by zero below, so it acts as a threshold.
  if (high == low) return value >= high ? 255 : 0;
  double t = (static_cast<double>(value) - low) / (static_cast<double>(high) - low);
  if (!(t > 0)) return 0;
  if (t >= 1) return 255;
  return static_cast<uint8_t>(std::lround(t * 255.0));
}

}  // namespace

img::Rgb defaultColour(uint32_t index, img::Rgb background) {
  if (index == 0) return background;
  return kDefaultTable[index % 16];
}

img::Rgb ColourModel::direct(const DirectColour& value, int bits) const {
  DirectColour low = minimum, high = maximum;
  if (!extentSet) {
    // Shifting a 32-bit value by 32 is undefined, hence the separate case; 8 bits give 255.
    uint32_t top = bits >= 32 ? 0xFFFFFFFFu : (1u << bits) - 1;
    low = {0, 0, 0};
    high = {top, top, top};
  }
  return {scaled(value.r, low.r, high.r), scaled(value.g, low.g, high.g),
          scaled(value.b, low.b, high.b)};
}

img::Rgb ColourModel::indexed(uint32_t index) const {
  if (index < set.size() && set[index]) return table[index];
  return defaultColour(index, backgroundColour());
}

void ColourModel::setEntry(uint32_t index, img::Rgb colour) {
  if (index > kMaxColourIndex) return;
  if (index >= table.size()) {
    // Entries skipped by the growth stay unset, so indexed still gives them their default colour.
    table.resize(index + 1);
    set.resize(index + 1);
  }
  table[index] = colour;
  set[index] = true;
}

img::Rgb ColourModel::backgroundColour() const {
  if (backgroundSet) return background;
  // Reads entry 0 directly, since indexed(0) comes back here when that entry is unset and would
  // recurse without end.
  if (!set.empty() && set[0]) return table[0];
  return {255, 255, 255};
}

Colour readColour(Params& params, const Precisions& precisions, const ColourModel& model) {
  Colour colour;
  if (precisions.directColour) {
    colour.direct = true;
    colour.rgb = model.direct(params.cd(), precisions.colour);
  } else {
    colour.index = params.ci();
  }
  return colour;
}

img::Rgb resolve(const Colour& colour, const ColourModel& model) {
  return colour.direct ? colour.rgb : model.indexed(colour.index);
}

}  // namespace rastel::truecolour
