/*
 * Gives the drawing code a cairo context for each picture and turns the result into pixels, an SVG
 * string or PDF bytes. For each picture begin returns the context and finish hands the picture on;
 * for PDF, end then completes the document. Images and SVG get a new surface each time, while PDF
 * keeps one surface and takes a new context for each page. A null from begin means the picture
 * cannot be drawn, and finish then saves nothing.
 */
#include "rastel/true/target.h"

#include <cairo-pdf.h>
#include <cairo-svg.h>

#include "rastel/true/svgtext.h"

namespace rastel::truecolour {

namespace {

/// A context on `surface` with the picture's background painted; null (the context
/// gone, the surface left to the caller) when cairo cannot draw there.
cairo_t* backgroundContext(cairo_surface_t* surface, img::Rgb background) {
  cairo_t* cr = cairo_create(surface);
  // cairo_create returns a context in an error state rather than null, also for a surface that
  // failed to be created, so this one test covers both. The failed context must still be
  // destroyed.
  if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) {
    cairo_destroy(cr);
    return nullptr;
  }
  cairo_set_source_rgb(cr, background.r / 255.0, background.g / 255.0, background.b / 255.0);
  cairo_paint(cr);
  return cr;
}

/// A target drawing on one cairo surface at a time. Each kind releases it in its own
/// destructor: finishing a surface may still write to the kind's own members.
class SurfaceTarget : public Target {
 protected:
  // Clearing both pointers lets begin, finish and the destructor each call this without freeing
  // anything twice.
  void release() {
    if (cr_ != nullptr) cairo_destroy(cr_);
    if (surface_ != nullptr) cairo_surface_destroy(surface_);
    cr_ = nullptr;
    surface_ = nullptr;
  }

  cairo_surface_t* surface_ = nullptr;
  cairo_t* cr_ = nullptr;
};

/// Rasters: one RGB image surface a picture.
class ImageTarget : public SurfaceTarget {
 public:
  explicit ImageTarget(std::function<bool(const img::RgbImage&, int)> save)
      : save_(std::move(save)) {}
  ~ImageTarget() override { release(); }

  cairo_t* begin(int, int width, int height, img::Rgb background) override {
    release();
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cr_ = backgroundContext(surface_, background);
    // With the surface gone too, finish sees that there is no picture.
    if (cr_ == nullptr) release();
    return cr_;
  }

  bool finish(int number) override {
    if (surface_ == nullptr) return true;
    // Cairo requires a flush before the pixels of a surface are read directly.
    cairo_surface_flush(surface_);
    img::RgbImage image;
    image.width = cairo_image_surface_get_width(surface_);
    image.height = cairo_image_surface_get_height(surface_);
    image.rgb.resize(static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 3);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    int stride = cairo_image_surface_get_stride(surface_);
    uint8_t* out = image.rgb.data();
    for (int y = 0; y < image.height; ++y) {
      // Rows are found by the stride, in bytes, which cairo chooses and which need not be the
      // width times 4.
      const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
      for (int x = 0; x < image.width; ++x) {
        // A pixel is one native 32-bit number with red in bits 16 to 23, so shifts work in either
        // byte order: 0x336699 gives 0x33, 0x66, 0x99.
        uint32_t px = row[x];
        *out++ = static_cast<uint8_t>(px >> 16);
        *out++ = static_cast<uint8_t>(px >> 8);
        *out++ = static_cast<uint8_t>(px);
      }
    }
    // The pixels are copied by now, so the surface's memory is freed before the save begins.
    release();
    return save_(image, number);
  }

  // strokePath asks this to draw thin lines as whole pixels.
  bool raster() const override { return true; }

 private:
  std::function<bool(const img::RgbImage&, int)> save_;
};

// Cairo delivers the document in pieces, in order; `closure` is the string that gathers them.
cairo_status_t toString(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

/// SVG: one document a picture, gathered whole and then given its text elements.
class SvgTarget : public SurfaceTarget {
 public:
  explicit SvgTarget(std::function<bool(const std::string&, int)> save) : save_(std::move(save)) {}
  ~SvgTarget() override { release(); }

  cairo_t* begin(int, int width, int height, img::Rgb background) override {
    release();
    // Cleared after release, since destroying an unfinished surface can still append the end of
    // the old document.
    document_.clear();
    text_.clear();
    surface_ = cairo_svg_surface_create_for_stream(toString, &document_, width, height);
    cr_ = backgroundContext(surface_, background);
    if (cr_ == nullptr) release();
    return cr_;
  }

  bool finish(int number) override {
    if (surface_ == nullptr) return true;
    // Finishing writes the rest of the document into document_, which must be complete before the
    // text marks in it are replaced.
    cairo_surface_finish(surface_);
    release();
    return save_(text_.place(document_), number);
  }

  SvgText* textLayer() override { return &text_; }

 private:
  std::function<bool(const std::string&, int)> save_;
  std::string document_;
  SvgText text_;
};

/// PDF: one document, a page a picture, each page as large as its picture.
class PdfTarget : public SurfaceTarget {
 public:
  explicit PdfTarget(Sink sink) : sink_(std::move(sink)) {}
  // If end was not called, destroying the surface finishes the document, and its last bytes still
  // go through write to sink_.
  ~PdfTarget() override { release(); }

  cairo_t* begin(int, int width, int height, img::Rgb background) override {
    if (surface_ == nullptr) {
      surface_ = cairo_pdf_surface_create_for_stream(write, this, width, height);
      cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_CREATOR, "rastel");
    } else {
      // Cairo wants the page size set before anything is drawn on the page, so this comes before
      // the background is painted.
      cairo_pdf_surface_set_size(surface_, width, height);
    }
    // On failure the surface stays, as it holds the pages already made.
    cr_ = backgroundContext(surface_, background);
    return cr_;
  }

  bool finish(int) override {
    if (cr_ == nullptr) return true;
    // Emits the page and starts a blank one, which the next begin resizes.
    cairo_show_page(cr_);
    cairo_destroy(cr_);
    cr_ = nullptr;
    return ok_;
  }

  bool end() override {
    if (surface_ == nullptr) return ok_;
    cairo_surface_finish(surface_);
    // The status is read after finishing, which writes the end of the document and may fail, and
    // before the surface is destroyed.
    bool whole = cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface_);
    surface_ = nullptr;
    return ok_ && whole;
  }

 private:
  static cairo_status_t write(void* closure, const unsigned char* data, unsigned int length) {
    auto* self = static_cast<PdfTarget*>(closure);
    // Once the sink has failed it is not called again, and ok_ stays false for finish and end to
    // report.
    if (self->ok_) self->ok_ = self->sink_(data, length);
    return self->ok_ ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
  }

  Sink sink_;
  bool ok_ = true;
};

}  // namespace

std::unique_ptr<Target> imageTarget(std::function<bool(const img::RgbImage&, int)> save) {
  return std::make_unique<ImageTarget>(std::move(save));
}

std::unique_ptr<Target> svgTarget(std::function<bool(const std::string&, int)> save) {
  return std::make_unique<SvgTarget>(std::move(save));
}

std::unique_ptr<Target> pdfTarget(Sink sink) {
  return std::make_unique<PdfTarget>(std::move(sink));
}

}  // namespace rastel::truecolour
