// PNG files: 24-bit truecolour and 8-bit indexed through libpng, one row at a time; 24-bit
// rasters that fit in memory twice compressed whole (pngwhole.h).
#include <png.h>
#include <zlib.h>

#include <cerrno>
#include <csetjmp>

#include "platform/image/image.h"
#include "platform/image/outfile.h"
#include "platform/image/pngwhole.h"

namespace img {

namespace {

/// What libpng is given for one file.
struct PngLayout {
  int width, height;
  int colourType;  ///< PNG_COLOR_TYPE_RGB or PNG_COLOR_TYPE_PALETTE
  size_t rowBytes;
  const uint8_t* pixels;
  const png_color* palette;  ///< null for truecolour
  int paletteSize;
};

void onError(png_structp png, png_const_charp /*message*/) { png_longjmp(png, 1); }

void onWarning(png_structp /*png*/, png_const_charp /*message*/) {}

void onWrite(png_structp png, png_bytep data, size_t length) {
  auto* out = static_cast<OutFile*>(png_get_io_ptr(png));
  if (!out->write({data, length})) png_error(png, "write failed");
}

void onFlush(png_structp /*png*/) {}

/// Encodes the image into `out`; false when libpng gave up. libpng reports failures by a
/// long jump back into this frame, so no object with a destructor lives here.
bool encode(OutFile& out, const PngLayout& layout) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, onError, onWarning);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  if (setjmp(png_jmpbuf(png)) != 0) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &out, onWrite, onFlush);
  png_set_IHDR(png, info, static_cast<png_uint_32>(layout.width),
               static_cast<png_uint_32>(layout.height), 8, layout.colourType, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (layout.palette != nullptr) {
    png_set_PLTE(png, info, layout.palette, layout.paletteSize);
  } else {
    // Drawings are mostly flat areas: each row against the one above, then runs, is several
    // times faster than libpng's trial of every filter on every row, for a file a little larger.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    png_set_compression_strategy(png, Z_RLE);
  }
  png_write_info(png, info);
  for (int y = 0; y < layout.height; ++y) {
    png_write_row(png, layout.pixels + static_cast<size_t>(y) * layout.rowBytes);
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

/// Opens the file, encodes and finishes it: 0, or -1 with errno (EINVAL when libpng
/// refused the image itself).
int writeFile(const std::string& path, const PngLayout& layout) {
  OutFile out(path);
  if (out.good() && !encode(out, layout)) out.fail(EINVAL);
  return out.finish();
}

/// True when the sides are positive and the pixel count times `bytesPerPixel` is `size`.
bool sized(int width, int height, size_t bytesPerPixel, size_t size) {
  if (width <= 0 || height <= 0) return false;
  const size_t row = static_cast<size_t>(width) * bytesPerPixel;
  return size / row == static_cast<size_t>(height) && size % row == 0;
}

int invalid() {
  errno = EINVAL;
  return -1;
}

}  // namespace

int writePng(const std::string& path, const RgbImage& image) {
  if (!sized(image.width, image.height, 3, image.rgb.size())) return invalid();
  if (image.rgb.size() <= kWholePngBytes) {
    OutFile out(path);
    // A failed write is kept by the file; any other failure is memory.
    if (out.good() && !encodeWhole(out, image) && out.good()) out.fail(ENOMEM);
    return out.finish();
  }
  return writeFile(path, {image.width, image.height, PNG_COLOR_TYPE_RGB,
                          static_cast<size_t>(image.width) * 3, image.rgb.data(), nullptr, 0});
}

int writePngIndexed(const std::string& path, int width, int height, const uint8_t* indexes,
                    std::span<const Rgb> palette) {
  if (indexes == nullptr || palette.empty() || palette.size() > PNG_MAX_PALETTE_LENGTH ||
      width <= 0 || height <= 0) {
    return invalid();
  }
  const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
  for (size_t i = 0; i < count; ++i) {
    if (indexes[i] >= palette.size()) return invalid();
  }
  png_color colours[PNG_MAX_PALETTE_LENGTH];
  for (size_t i = 0; i < palette.size(); ++i) {
    colours[i] = {palette[i].r, palette[i].g, palette[i].b};
  }
  return writeFile(path, {width, height, PNG_COLOR_TYPE_PALETTE, static_cast<size_t>(width),
                          indexes, colours, static_cast<int>(palette.size())});
}

}  // namespace img
