#include "rastel/true/run.h"

#include <sys/stat.h>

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
  if (fstat(fileno(in), &info) != 0 || S_ISDIR(info.st_mode)) {
    std::fclose(in);
    return nullptr;
  }
  return in;
}

/// Writes picture `number` whole at `path`: beside it first, renamed over it once complete.
/// The first picture's name is the one the metafile gives; the later ones' are made up, and
/// only an absent name or a regular file the run may replace is written. False, with the
/// reason, when the file there is as it was.
bool writeWhole(const State& state, const img::RgbImage& image, const std::string& path, int number,
                std::string& reason) {
  output::Replacement out;
  if (!out.open(path, number == 1 ? output::Name::typed : output::Name::madeUp)) {
    reason = out.reason();
    return false;
  }
  if ((state.png ? img::writePng(out.path(), image) : img::writePcx24(out.path(), image)) != 0) {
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
  if (!run.searched) {
    run.searched = true;
    run.face = font::Face::find();
    run.faces = std::make_unique<font::FaceCache>();
  }
  return run.face.get();
}

}  // namespace

TrueRun::~TrueRun() = default;

std::string picturePath(const std::string& pcxPath, bool png, int number) {
  std::string path = pcxPath.substr(0, pcxPath.size() >= 4 ? pcxPath.size() - 4 : 0);
  if (number > 1) {
    path += '-';
    path += std::to_string(number);
  }
  path += png ? ".png" : ".pcx";
  return path;
}

void imageSize(const State& state, int& width, int& height) {
  width = 640;
  height = 480;
  if (const bgi::ModeInfo* mode = bgi::findMode(state.graphdriver, state.graphmode)) {
    width = mode->width;
    height = mode->height;
  }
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
  WalkSetup setup;
  imageSize(state, setup.width, setup.height);
  setup.face = runFace(state);
  setup.faces = state.trueRun->faces.get();
  int skipped = 0;
  setup.save = [&](const img::RgbImage& image, int number) {
    if (state.maxPictures > 0 && number > state.maxPictures) {
      ++skipped;
      return true;
    }
    std::string path = picturePath(pcxPath, state.png, number);
    if (inputs.contains(path)) {
      console(state, "%s: \"%s\" is a metafile of this run; not overwritten.\n\r", name,
              path.c_str());
      state.writeFailed = true;
      return true;
    }
    if (written.contains(path)) {
      console(state,
              "%s: \"%s\" holds the picture of an earlier metafile; \"%s\" not processed.\n\r",
              name, path.c_str(), cgmPath.c_str());
      state.notProcessed = true;
      return true;
    }
    if (std::string reason; !writeWhole(state, image, path, number, reason)) {
      console(state, "%s : error -2 writing %s file\n\r", name, state.png ? "PNG" : "PCX");
      reportReason(state, path, reason);
      state.writeFailed = true;
      waitKey(state);
      return true;
    }
    written.add(path);
    return true;
  };
  WalkResult result = drawMetafile(in, setup);
  std::fclose(in);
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
  if (skipped > 0) {
    std::fflush(stdout);
    std::fprintf(stderr,
                 "%s: %s: %d picture%s after the first %d not drawn (-N raises the bound)\n", name,
                 cgmPath.c_str(), skipped, skipped == 1 ? "" : "s", state.maxPictures);
    state.notProcessed = true;
  }
  if (result.textSkipped && !state.trueRun->noted) {
    state.trueRun->noted = true;
    std::fprintf(stderr, "%s: no font found; text is not drawn\n", name);
  }
}

}  // namespace rastel::truecolour
