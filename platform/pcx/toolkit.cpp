// The toolkit's calls: the selected display type, the mode test, and the file operations.
#include <vector>

#include "platform/graphics/graphics.h"
#include "platform/pcx/colourmap.h"
#include "platform/pcx/display.h"
#include "platform/pcx/file.h"
#include "platform/pcx/header.h"
#include "platform/pcx/pcx.h"
#include "platform/pcx/planes.h"
#include "platform/pcx/window.h"

namespace pcx {
namespace {

constexpr int kLastDisplayType = 26;

struct Toolkit {
  int display = -1;       // selected display type, -1 before GXSETDISPLAY
  bool modeCheck = true;  // the screen's mode must be the display type's
  int fileError = 0;      // errno of the last file operation that failed
};

Toolkit& toolkit() {
  static Toolkit t;
  return t;
}

// True when the graphics screen is in a mode of the display type's size and colours.
bool modeMatches(const DisplayType& d) {
  const bgi::Screen& s = bgi::screen();
  return s.open && s.width == d.width && s.height == d.height && s.colours == displayColours(d);
}

// Writes the header and then every line of the window, plane by plane, each plane line
// run-length encoded by itself.
bool writePicture(File& file, const DisplayType& d, const PCXHEADER& header) {
  const bgi::Screen& screen = bgi::screen();
  const auto head = headerBytes(header);
  if (!file.write(head)) return false;
  const size_t bytes = header.bplin;
  std::vector<uint8_t> planes(bytes * static_cast<size_t>(d.nplanes)), encoded;
  for (int y = header.y1; y <= header.y2; ++y) {
    readPlaneLines(screen, d, y, header.x1, bytes, planes);
    for (int p = 0; p < d.nplanes; ++p) {
      encodeLine(planes.data() + static_cast<size_t>(p) * bytes, bytes, encoded);
    }
  }
  return file.write(encoded);
}

// The result of a file operation: kSuccess, or kFileError with its reason kept.
int fileResult(const File& file, bool ok) {
  toolkit().fileError = ok ? 0 : file.error();
  return ok ? kSuccess : kFileError;
}

/// The checks and the header that PCXDISPLAYFILE and PCXDISPLAYPICTURE share; the display
/// type in `d`.
int prepareWindow(int x1, int y1, int x2, int y2, int page, const DisplayType*& d,
                  PCXHEADER& header) {
  d = findDisplay(toolkit().display);
  if (d == nullptr) return kBadDisplay;
  if (page != 0) return kBadPage;
  if (toolkit().modeCheck && !modeMatches(*d)) return kWrongMode;
  if (const int r = windowHeader(*d, x1, y1, x2, y2, header); r != kSuccess) return r;
  toolkitMap(*d, bgi::screen(), header.clrma);
  return kSuccess;
}

}  // namespace

int lastFileError() { return toolkit().fileError; }

int GXSETDISPLAY(int type) {
  if (type < 0 || type > kLastDisplayType) return kBadDisplay;
  toolkit().display = type;
  return kSuccess;
}

int GXMODECHECK(int check) {
  toolkit().modeCheck = check != 0;
  return kSuccess;
}

int PCXDISPLAYFILE(const char* path, int x1, int y1, int x2, int y2, int page) {
  const DisplayType* d = nullptr;
  PCXHEADER header;
  if (const int r = prepareWindow(x1, y1, x2, y2, page, d, header); r != kSuccess) return r;
  File file(path, "wb");
  const bool written = writePicture(file, *d, header);
  const bool closed = file.close();
  return fileResult(file, closed && written);
}

int PCXDISPLAYPICTURE(int x1, int y1, int x2, int y2, int page, PCXPICTURE* picture) {
  const DisplayType* d = nullptr;
  PCXHEADER header;
  if (const int r = prepareWindow(x1, y1, x2, y2, page, d, header); r != kSuccess) return r;
  const int width = header.x2 - header.x1 + 1, height = header.y2 - header.y1 + 1;
  picture->header = header;
  picture->width = width;
  picture->height = height;
  picture->values.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
  // The pixels back out of the plane lines the file would hold, so that both agree.
  std::vector<uint8_t> plane(header.bplin);
  const int bits = d->bitpx, mask = (1 << bits) - 1;
  for (int y = 0; y < height; ++y) {
    uint8_t* row = picture->values.data() + static_cast<size_t>(y) * static_cast<size_t>(width);
    for (int p = 0; p < d->nplanes; ++p) {
      readPlaneLine(bgi::screen(), *d, p, header.y1 + y, header.x1, plane);
      for (int x = 0; x < width; ++x) {
        const int bit = x * bits;
        const int value = (plane[static_cast<size_t>(bit / 8)] >> (8 - bits - bit % 8)) & mask;
        row[x] = static_cast<uint8_t>(row[x] | value << (p * bits));
      }
    }
  }
  return kSuccess;
}

int PCXSETPICTUREPALETTE(int type, PCXPICTURE* picture, const unsigned char* pal) {
  const DisplayType* d = findDisplay(type);
  if (d == nullptr) return kBadDisplay;
  if (pal == nullptr) return kFileError;
  paletteMap(*d, pal, picture->header.clrma);
  return kSuccess;
}

int PCXGETFILEHEADER(const char* path, PCXHEADER* header) {
  if (header == nullptr) return kFileError;
  std::array<uint8_t, kHeaderSize> bytes{};
  File file(path, "rb");
  const bool read = file.read(bytes);
  const bool closed = file.close();
  if (!closed || !read) return fileResult(file, false);
  *header = parseHeader(bytes.data());
  return header->manuf == 10 ? kSuccess : kNotPcx;
}

int PCXSETFILEHEADER(const char* path, const PCXHEADER* header) {
  if (header == nullptr) return kFileError;
  if (header->manuf != 10) return kNotPcx;
  File file(path, "r+b");
  const bool written = file.write(headerBytes(*header));
  const bool closed = file.close();
  return fileResult(file, closed && written);
}

int PCXSETFILEPALETTE(int type, const char* path, const unsigned char* pal) {
  const DisplayType* d = findDisplay(type);
  if (d == nullptr) return kBadDisplay;
  if (pal == nullptr) return kFileError;
  File file(path, "r+b");
  std::array<uint8_t, kHeaderSize> head{};
  if (!file.read(head)) {
    file.close();
    return fileResult(file, false);
  }
  if (head[0] != 10) {
    file.close();
    return kNotPcx;
  }
  uint8_t map[kMapSize];
  paletteMap(*d, pal, map);
  const bool written = file.seek(kMapOffset) && file.write(map);
  const bool closed = file.close();
  return fileResult(file, closed && written);
}

int GXSETMODE(int /*mode*/) { return kSuccess; }

}  // namespace pcx
