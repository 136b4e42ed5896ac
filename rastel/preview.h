// A preview of the graphics screen on a true-colour terminal: the raster scaled
// to fit, two pixels a character cell with the upper-half block.
#pragma once

#include <cstdio>
#include <string>

#include "platform/graphics/graphics.h"

namespace rastel {

/// The preview's size in cells: its width and its height in lines.
struct PreviewSize {
  int columns;
  int lines;
};

/// The largest 4:3 picture that fits `columns` by `lines` cells, two pixels a cell.
PreviewSize fitPreview(int columns, int lines);

/// The text that draws the raster in `size` cells, each pixel the average of the
/// colours its part of the raster shows; every line ends with colours reset.
std::string previewText(const bgi::Screen& screen, PreviewSize size);

/// Draws the current screen on the terminal `out`'s alternate screen, fitted
/// to its size and leaving one line free, so that the messages and the
/// command line before it stay where they were. Returns the lines drawn.
int showPreview(std::FILE* out);

/// Removes a preview of `lines` lines (none when 0): back to the main screen,
/// as it was before the preview.
void clearPreview(std::FILE* out, int lines);

}  // namespace rastel
