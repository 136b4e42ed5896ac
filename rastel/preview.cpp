/*
 * Shrinks the 16-colour raster to a grid of averaged colours and writes it to the terminal as
 * escape sequences, two grid rows a text line. showPreview builds the whole text before it touches
 * the terminal, and the line count it returns must be handed to clearPreview later. Both keep the
 * signal handling informed, so that an interrupted run can still leave the alternate screen.
 */
#include "rastel/preview.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <vector>

#include "rastel/restore.h"

namespace rastel {

namespace {

/// The alternate screen, cleared with the cursor at the top left, and back.
constexpr const char* kEnterAlternate = "\x1b[?1049h\x1b[H\x1b[2J";
constexpr const char* kLeaveAlternate = "\x1b[0m\x1b[?1049l";

/// Terminal size in cells; 80 x 24 when it cannot be asked.
PreviewSize terminalSize(std::FILE* out) {
  winsize ws{};
  if (ioctl(fileno(out), TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0 && ws.ws_row > 0) {
    return {ws.ws_col, ws.ws_row};
  }
  return {80, 24};
}

/// Averages the colours shown by each part of the raster, one part a pixel of
/// a width x height grid (a part is at least one raster pixel).
std::vector<bgi::Rgb> sample(const bgi::Screen& screen, int width, int height) {
  std::array<bgi::Rgb, 16> shown;
  for (int c = 0; c < 16; ++c) shown[c] = bgi::shownColour(c);
  std::vector<bgi::Rgb> grid;
  grid.reserve(static_cast<size_t>(width) * height);
  for (int gy = 0; gy < height; ++gy) {
    int y0 = gy * screen.height / height;
    // A part keeps at least one raster row when the grid is finer than the raster: 200 rows on 300
    // grid rows give 0 to 0 for gy = 0, raised to 0 to 1. Thus n below cannot be zero.
    int y1 = std::max(y0 + 1, (gy + 1) * screen.height / height);
    for (int gx = 0; gx < width; ++gx) {
      int x0 = gx * screen.width / width;
      int x1 = std::max(x0 + 1, (gx + 1) * screen.width / width);
      long r = 0, g = 0, b = 0;
      for (int y = y0; y < y1; ++y) {
        const uint8_t* row = screen.pixels.data() + static_cast<size_t>(y) * screen.width;
        for (int x = x0; x < x1; ++x) {
          const bgi::Rgb& c = shown[row[x] & 15];
          r += c.r;
          g += c.g;
          b += c.b;
        }
      }
      long n = static_cast<long>(y1 - y0) * (x1 - x0);
      grid.push_back(
          {static_cast<uint8_t>(r / n), static_cast<uint8_t>(g / n), static_cast<uint8_t>(b / n)});
    }
  }
  return grid;
}

void appendColour(std::string& text, int sgr, bgi::Rgb c) {
  text += "\x1b[" + std::to_string(sgr) + ";2;" + std::to_string(c.r) + ';' + std::to_string(c.g) +
          ';' + std::to_string(c.b) + 'm';
}

}  // namespace

PreviewSize fitPreview(int columns, int lines) {
  int width = std::max(columns, 1);
  // For 80 x 23 cells the width asks for 60 pixel rows, but only 46 fit, so the height becomes 46
  // and the width 61.
  int height = std::max(width * 3 / 4, 1);
  if (height > 2 * lines) {
    height = 2 * std::max(lines, 1);
    width = std::max(height * 4 / 3, 1);
  }
  return {width, (height + 1) / 2};
}

std::string previewText(const bgi::Screen& screen, PreviewSize size) {
  if (screen.width <= 0 || screen.height <= 0 || size.columns <= 0 || size.lines <= 0) return {};
  // A raster with fewer pixels than its size promises gives no text, since sample reads by the
  // size alone.
  if (screen.pixels.size() < static_cast<size_t>(screen.width) * screen.height) return {};
  int height = 2 * size.lines;
  std::vector<bgi::Rgb> grid = sample(screen, size.columns, height);
  std::string text;
  for (int line = 0; line < size.lines; ++line) {
    const bgi::Rgb* upper = grid.data() + static_cast<size_t>(2 * line) * size.columns;
    const bgi::Rgb* lower = upper + size.columns;
    for (int x = 0; x < size.columns; ++x) {
      // The block character shows the text colour (38) in its upper half and the background colour
      // (48) in its lower half.
      appendColour(text, 38, upper[x]);
      appendColour(text, 48, lower[x]);
      text += "\u2580";
    }
    text += "\x1b[0m\r\n";
  }
  return text;
}

int showPreview(std::FILE* out) {
  PreviewSize terminal = terminalSize(out);
  // Every line of the text ends with a line feed, so a picture as high as the terminal would
  // scroll its first line away.
  PreviewSize size = fitPreview(terminal.columns, terminal.lines - 1);
  std::string text = previewText(bgi::screen(), size);
  if (text.empty()) return 0;
  std::fflush(out);
  // Recorded before the switch is written: a signal that arrives in between still leaves the
  // alternate screen.
  alternateScreenEntered(fileno(out));
  std::fputs(kEnterAlternate, out);
  std::fwrite(text.data(), 1, text.size(), out);
  std::fflush(out);
  return size.lines;
}

void clearPreview(std::FILE* out, int lines) {
  if (lines <= 0) return;
  std::fputs(kLeaveAlternate, out);
  std::fflush(out);
  alternateScreenLeft();
}

}  // namespace rastel
