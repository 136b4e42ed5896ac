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
  const DisplayType* d = findDisplay(toolkit().display);
  if (d == nullptr) return kBadDisplay;
  if (page != 0) return kBadPage;
  if (toolkit().modeCheck && !modeMatches(*d)) return kWrongMode;
  PCXHEADER header;
  if (const int r = windowHeader(*d, x1, y1, x2, y2, header); r != kSuccess) return r;
  toolkitMap(*d, bgi::screen(), header.clrma);
  File file(path, "wb");
  const bool written = writePicture(file, *d, header);
  const bool closed = file.close();
  return fileResult(file, closed && written);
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
