#include "rastel/true/run.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/font/faces.h"
#include "platform/font/font.h"
#include "platform/graphics/modes.h"
#include "platform/image/image.h"
#include "platform/output/output.h"
#include "rastel/bgipcx.h"
#include "rastel/console.h"
#include "rastel/true/drawing.h"
#include "rastel/true/input.h"
#include "rastel/true/walk.h"

namespace rastel::truecolour {

namespace {

/// Console lines for the statuses of a walk that drew up to a fault.
struct StatusMessage {
  int status;
  const char* text;
};
constexpr StatusMessage kStatusMessages[] = {
    {kCutShort,
     "%s: CGM file \"%s\" ends inside an element or before End Metafile; drawn up to there.\n\r"},
    {kElementTooLarge,
     "%s: CGM file \"%s\" holds an element longer than 16 MB; drawn up to there.\n\r"},
};

/// The console line of kBadPrecision: the precision element refused and what it may hold.
constexpr const char* kBadPrecisionText =
    "%s: CGM file \"%s\" uses %s other than %s; drawn up to there.\n\r";

/// A precision element as the kBadPrecision line names it, with the values that are read.
struct PrecisionKind {
  int code;
  const char* name;
  const char* accepted;
};
constexpr const char* kRealForms = "fixed point 16+16 or 32+32 or IEEE 32 or 64 bits";
constexpr PrecisionKind kPrecisionKinds[] = {
    {104, "an Integer Precision", "8 or 16 bits"},
    {105, "a Real Precision", kRealForms},
    {106, "an Index Precision", "8 or 16 bits"},
    {107, "a Colour Precision", "8 or 16 bits"},
    {108, "a Colour Index Precision", "8 or 16 bits"},
    {301, "a VDC Integer Precision", "16 or 32 bits"},
    {302, "a VDC Real Precision", kRealForms},
};

constexpr const char* kCannotOpen = "%s: error opening CGM file \"%s\"; not processed.\n\r";

/// Opens a metafile as the default drawing does: no directories.
std::FILE* openMetafile(const std::string& path) {
  std::FILE* in = std::fopen(path.c_str(), "rb");
  if (in == nullptr) return nullptr;
  struct stat info;
  // On some platforms fopen succeeds on a directory when only reading is asked for, so the type is
  // checked on the open file.
  if (fstat(fileno(in), &info) != 0 || S_ISDIR(info.st_mode)) {
    std::fclose(in);
    return nullptr;
  }
  return in;
}

/// The name a picture file is written under: the first as named, those after it made up.
output::Name nameKind(int number) {
  return number > 1 ? output::Name::madeUp : output::Name::typed;
}

/// Writes picture `number` whole at `path`: beside it first, renamed over it once complete.
/// The first picture's name is the one the metafile gives; the later ones' are made up, and
/// only an absent name or a regular file the run may replace is written. False, with the
/// reason, when the file there is as it was.
bool writeWhole(PictureKind kind, const img::RgbImage& image, const std::string& path, int number,
                std::string& reason) {
  output::Replacement out;
  if (!out.open(path, nameKind(number))) {
    reason = out.reason();
    return false;
  }
  const bool png = kind == PictureKind::png;
  if ((png ? img::writePng(out.path(), image) : img::writePcx24(out.path(), image)) != 0) {
    reason = std::strerror(errno);
    return false;
  }
  if (!out.commit()) {
    reason = out.reason();
    return false;
  }
  return true;
}

const font::Face* runFace(State& state) {
  if (!state.trueRun) state.trueRun = std::make_shared<TrueRun>();
  TrueRun& run = *state.trueRun;
  // The flag is set whatever the search brings, so a missing font is not looked for again with
  // each metafile. The returned pointer stays owned by TrueRun.
  if (!run.searched) {
    run.searched = true;
    run.face = font::Face::find();
  }
  return run.face.get();
}

/// The run's faces of Font List names; fontconfig is read when a name is first looked up.
font::FaceCache* runFaces(State& state) {
  if (!state.trueRun) state.trueRun = std::make_shared<TrueRun>();
  if (!state.trueRun->faces) state.trueRun->faces = std::make_unique<font::FaceCache>();
  return state.trueRun->faces.get();
}

/// Writes all of `size` bytes to `fd`; false with errno set when it cannot.
bool writeAll(int fd, const unsigned char* data, size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

/// The console line and the reason on standard error for a picture file not written.
void reportWrite(State& state, const char* kind, const std::string& path, int error,
                 const std::string& reason) {
  console(state, "%s : error -2 writing %s file\n\r", state.progname.c_str(), kind);
  if (error != 0) {
    reportFile(state, path, error);
  } else {
    std::fprintf(stderr, "%s: %s: %s\n", state.progname.c_str(), path.c_str(), reason.c_str());
  }
  state.writeFailed = true;
  waitKey(state);
}

constexpr const char* kExtensions[] = {".pcx", ".png", ".svg", ".pdf"};
constexpr const char* kKindNames[] = {"PCX", "PNG", "SVG", "PDF"};

}  // namespace

TrueRun::~TrueRun() = default;

std::string picturePath(const std::string& pcxPath, const char* extension, int number) {
  std::string path = pcxPath.substr(0, pcxPath.size() >= 4 ? pcxPath.size() - 4 : 0);
  if (number > 1) {
    path += '-';
    path += std::to_string(number);
  }
  path += extension;
  return path;
}

std::string picturePath(const std::string& pcxPath, bool png, int number) {
  return picturePath(pcxPath, png ? ".png" : ".pcx", number);
}

void imageSize(const State& state, int& width, int& height) {
  width = 640;
  height = 480;
  if (const bgi::ModeInfo* mode = bgi::findMode(state.graphdriver, state.graphmode)) {
    width = mode->width;
    height = mode->height;
  }
  // The setting acts as the last column's index, hence the added one: 319 gives a width of 320,
  // and 639 gives the full 640.
  if (state.pwidth > 0 && state.pwidth < width) width = state.pwidth + 1;
  if (state.pheight > 0 && state.pheight < height) height = state.pheight + 1;
}

void drawTrueColour(State& state, const FileSet& inputs, FileSet& written,
                    const std::string& targetPath, const std::string& cgmPath) {
  const char* name = state.progname.c_str();
  std::FILE* in = openMetafile(cgmPath);
  if (in == nullptr) {
    int reason = errno;
    std::printf("status = %d\n", -1000);
    console(state, kCannotOpen, name, cgmPath.c_str());
    reportFile(state, cgmPath, reason);
    state.notProcessed = true;
    return;
  }
  std::string looksLike;
  in = openDrawingInput(in, looksLike);
  if (in == nullptr) {
    std::printf("status = %d\n", kNotMetafile);
    console(state, kCannotOpen, name, cgmPath.c_str());
    std::fflush(stdout);
    std::fprintf(stderr, "%s: %s: %s\n", name, cgmPath.c_str(), looksLike.c_str());
    state.notProcessed = true;
    return;
  }
  std::string pcxPath;
  get_pcxPath(targetPath, cgmPath, pcxPath);
  PictureKind kind = state.kind == PictureKind::pcx && state.png ? PictureKind::png : state.kind;
  const char* extension = kExtensions[static_cast<int>(kind)];
  const char* kindName = kKindNames[static_cast<int>(kind)];
  WalkSetup setup;
  imageSize(state, setup.width, setup.height);
  setup.longerSide = std::min(state.longerSide, kMaxSide);
  setup.fitted = kind == PictureKind::svg || kind == PictureKind::pdf;
  setup.findFace = [&state]() { return runFace(state); };
  setup.faces = runFaces(state);
  setup.maxPictures = state.maxPictures > 0 ? state.maxPictures : 0;
  // False, with the console line, when the file may not be written: it is a metafile of
  // the run or holds a picture written before in the run.
  auto mayWrite = [&](const std::string& path) {
    if (inputs.contains(path)) {
      console(state, "%s: \"%s\" is a metafile of this run; not overwritten.\n\r", name,
              path.c_str());
      state.writeFailed = true;
      return false;
    }
    if (written.contains(path)) {
      console(state,
              "%s: \"%s\" holds the picture of an earlier metafile; \"%s\" not processed.\n\r",
              name, path.c_str(), cgmPath.c_str());
      state.notProcessed = true;
      return false;
    }
    return true;
  };
  setup.save = [&](const img::RgbImage& image, int number) {
    std::string path = picturePath(pcxPath, extension, number);
    if (!mayWrite(path)) return true;
    if (std::string reason; !writeWhole(kind, image, path, number, reason)) {
      reportWrite(state, kindName, path, 0, reason);
      return true;
    }
    written.add(path);
    return true;
  };
  std::unique_ptr<Target> target;
  output::Replacement pdf;
  std::string pdfPath = picturePath(pcxPath, extension, 1);
  if (kind == PictureKind::svg) {
    target = svgTarget([&](const std::string& document, int number) {
      std::string path = picturePath(pcxPath, extension, number);
      if (!mayWrite(path)) return true;
      output::Replacement file;
      if (!file.open(path, nameKind(number))) {
        reportWrite(state, kindName, path, file.error(), file.reason());
        return true;
      }
      const auto* bytes = reinterpret_cast<const unsigned char*>(document.data());
      if (!writeAll(file.fd(), bytes, document.size())) {
        int reason = errno;
        file.discard();
        reportWrite(state, kindName, path, reason, "");
        return true;
      }
      if (!file.commit()) {
        reportWrite(state, kindName, path, file.error(), file.reason());
        return true;
      }
      written.add(path);
      return true;
    });
  } else if (kind == PictureKind::pdf) {
    if (!mayWrite(pdfPath)) {
      std::fclose(in);
      return;
    }
    if (!pdf.open(pdfPath, output::Name::typed)) {
      std::fclose(in);
      reportWrite(state, kindName, pdfPath, pdf.error(), pdf.reason());
      return;
    }
    target = pdfTarget(
        [&pdf](const unsigned char* data, size_t size) { return writeAll(pdf.fd(), data, size); });
  }
  setup.target = target.get();
  WalkResult result = drawMetafile(in, setup);
  std::fclose(in);
  if (kind == PictureKind::pdf) {
    if (result.status == kNotMetafile) {
      pdf.discard();
    } else {
      int reason = 0;
      bool whole = target->end();
      if (!whole) reason = errno != 0 ? errno : EIO;
      if (!whole) {
        pdf.discard();
        reportWrite(state, kindName, pdfPath, reason, "");
      } else if (!pdf.commit()) {
        reportWrite(state, kindName, pdfPath, pdf.error(), pdf.reason());
      } else {
        written.add(pdfPath);
      }
    }
  }
  if (result.status == kNotMetafile) {
    std::printf("status = %d\n", kNotMetafile);
    console(state, kCannotOpen, name, cgmPath.c_str());
    state.notProcessed = true;
    return;
  }
  if (result.status == kBadPrecision) {
    std::printf("status = %d\n", result.status);
    for (const PrecisionKind& k : kPrecisionKinds) {
      if (k.code == result.refusedPrecision) {
        console(state, kBadPrecisionText, name, cgmPath.c_str(), k.name, k.accepted);
      }
    }
    state.notProcessed = true;
  }
  for (const StatusMessage& m : kStatusMessages) {
    if (m.status == result.status) {
      std::printf("status = %d\n", result.status);
      console(state, m.text, name, cgmPath.c_str());
      state.notProcessed = true;
    }
  }
  if (result.skipped > 0) {
    std::fflush(stdout);
    std::fprintf(
        stderr, "%s: %s: %d picture%s after the first %d not drawn (-N raises the bound)\n", name,
        cgmPath.c_str(), result.skipped, result.skipped == 1 ? "" : "s", state.maxPictures);
    state.notProcessed = true;
  }
  if (result.textSkipped && !state.trueRun->noted) {
    state.trueRun->noted = true;
    std::fprintf(stderr, "%s: no font found; text is not drawn\n", name);
  }
}

}  // namespace rastel::truecolour
