/*
 * Takes the screen from text into graphics mode for one picture, and back again once that picture
 * is saved. openGraphics stores the clamped drawing area, scale and offsets in the State, and
 * closeGraphics works out the window to save from those same values, so they must stay untouched
 * while the picture is drawn. The file goes through an output::Replacement: pixels first, then the
 * colour map for a PCX, then the commit under its real name. A failure after graphics mode was
 * entered leaves that mode before printing its messages.
 */
#include "rastel/bgipcx.h"

#include <chrono>
#include <cstring>
#include <string_view>

#include "platform/graphics/graphics.h"
#include "platform/output/output.h"
#include "platform/pcx/pcx.h"
#include "rastel/console.h"
#include "rastel/placement.h"
#include "rastel/pngsave.h"
#include "rastel/preview.h"
#include "rastel/tables.h"

namespace rastel {

namespace {

/// Palette changes of the 16-colour modes: colour 7 shows black, and three
/// colours take brighter hues.
struct PaletteEntry {
  int colornum;
  int color;
};
constexpr PaletteEntry kColourPalette[] = {{7, 0x00}, {12, 0x34}, {9, 0x31}, {13, 0x27}};

/// How long the last picture of a run stays on a terminal before it is saved (a key
/// ends it early).
constexpr std::chrono::milliseconds kShowTime{500};

/// Leaves graphics mode, taking a picture shown on the terminal away with it.
void leaveGraphics(State& state) {
  bgi::closegraph();
  clearPreview(state.console, state.previewLines);
  // Zeroed so that a later call does not take lines already cleared for a picture still shown.
  state.previewLines = 0;
}

/// Names the PCX file and the system's reason after a file error of the writer.
void reportPcxReason(const State& state, const std::string& pcxPath, int retcode) {
  // The writer's other error codes have no system reason behind them, so they print nothing here.
  if (retcode == pcx::kFileError && pcx::lastFileError() != 0) {
    reportFile(state, pcxPath, pcx::lastFileError());
  }
}

void preparePalette(const State& state) {
  // Black and white keeps the palette that the graphics mode starts with.
  if (state.BlackAndWhite) return;
  if (state.graphdriver == bgi::kCGA) {
    bgi::setpalette(7, 6);
    return;
  }
  for (const PaletteEntry& entry : kColourPalette) bgi::setpalette(entry.colornum, entry.color);
}

/// Sets the colour map of the file written at `path`, whose name is `pcxPath`; false after
/// reporting a failure.
bool finishColourMap(State& state, const std::string& path, const std::string& pcxPath) {
  // Tested before the driver, so black and white gets a zeroed map on every adapter. In colour
  // only the two EGA drivers replace the palette; for the others the file stays as the writer made
  // it.
  if (state.BlackAndWhite) {
    pcx::PCXHEADER header;
    // The header is read back and rewritten whole, so that only its colour map changes.
    int retcode = pcx::PCXGETFILEHEADER(path.c_str(), &header);
    if (retcode != 0) {
      leaveGraphics(state);
      console(state, "%s : error %d reading PCX header\n\r", state.progname.c_str(), retcode);
      reportPcxReason(state, pcxPath, retcode);
      return false;
    }
    std::memset(header.clrma, 0, sizeof header.clrma);
    retcode = pcx::PCXSETFILEHEADER(path.c_str(), &header);
    if (retcode != 0) {
      leaveGraphics(state);
      console(state, "%s : error %d writing PCX header\n\r", state.progname.c_str(), retcode);
      reportPcxReason(state, pcxPath, retcode);
      return false;
    }
  } else if (state.graphdriver == bgi::kEGA || state.graphdriver == bgi::kEGA64) {
    int retcode = pcx::PCXSETFILEPALETTE(state.pcxType, path.c_str(), pal);
    if (retcode != 0) {
      leaveGraphics(state);
      console(state, "%s : error %d writing PCX palette\n\r", state.progname.c_str(), retcode);
      reportPcxReason(state, pcxPath, retcode);
      return false;
    }
  }
  return true;
}

}  // namespace

int checkBGI(const State& state) {
  // Read once and kept, so that the message and the returned value speak of the same error.
  int status = bgi::graphresult();
  if (status != 0) {
    console(state, "%s : %s\n\r", state.progname.c_str(), bgi::grapherrormsg(status));
  }
  return status;
}

GraphicsOpen openGraphics(State& state) {
  bgi::initgraph(&state.graphdriver, &state.graphmode, "");
  if (checkBGI(state) != 0) return GraphicsOpen::Fatal;
  if (pcx::GXSETDISPLAY(state.pcxType) != 0 || pcx::GXMODECHECK(0) != 0) {
    leaveGraphics(state);
    console(state, "%s : error initializing PCX file\n\r", state.progname.c_str());
    waitKey(state);
    return GraphicsOpen::PcxFailed;
  }

  int maxx = bgi::getmaxx();
  int maxy = bgi::getmaxy();
  // 0 and values past the screen both become the largest coordinate: with a maxx of 639, a width
  // of 0 or 800 gives 639, while 320 stays.
  if (state.pwidth == 0 || state.pwidth > maxx) state.pwidth = maxx;
  if (state.pheight == 0 || state.pheight > maxy) state.pheight = maxy;

  bgi::setbkcolor(7);
  bgi::setfillstyle(1, bgi::getmaxcolor());
  // Must come before any drawing, since it paints over the whole area.
  bgi::bar(0, 0, state.pwidth, state.pheight);
  preparePalette(state);

  // Stored back in the state because mapPoint and closeGraphics read the same box later.
  if (isEmpty(state.bboxCGM)) state.bboxCGM = limit{};
  Placement p = placePicture(state.bboxCGM, state.pwidth, state.pheight);
  state.bboxPCX = p.bboxPCX;
  state.scale = p.scale;
  state.xoffset = p.xoffset;
  state.yoffset = p.yoffset;
  return GraphicsOpen::Ready;
}

void closeGraphics(State& state, const std::string& pcxPath) {
  // Uses the box, scale and offsets that placed the points, so the window matches what was drawn.
  Window w = pictureWindow(state.bboxCGM, state.scale, state.xoffset, state.yoffset);

  if (state.terminal) {
    state.previewLines = showPreview(state.console);
    // Only the last picture is held; with more to come the run goes on at once.
    if (!state.morePictures) waitKeyOrTime(state, kShowTime);
  }

  const char* kind = state.png ? "PNG" : "PCX";
  // The file is written beside its name and takes the name only once it is whole.
  output::Replacement out;
  if (!out.open(pcxPath)) {
    leaveGraphics(state);
    console(state, "%s : error %d writing %s file\n\r", state.progname.c_str(), pcx::kFileError,
            kind);
    reportReason(state, pcxPath, out.reason());
    state.writeFailed = true;
    waitKey(state);
    return;
  }
  int pngReason = 0;
  // Both writers get the replacement's own path, while messages name pcxPath, the name the user
  // knows.
  int retcode = state.png ? savePng(state, w, out.path(), pngReason)
                          : pcx::PCXDISPLAYFILE(out.path().c_str(), w.x1, w.y1, w.x2, w.y2, 0);
  if (retcode != 0) {
    leaveGraphics(state);
    console(state, "%s : error %d writing %s file\n\r", state.progname.c_str(), retcode, kind);
    if (retcode == pcx::kBadWindow) {
      console(state, "(x1, y1) -> (%3d,%3d)\n\r", w.x1, w.y1);
      console(state, "(x2, y2) -> (%3d,%3d)\n\r", w.x2, w.y2);
    }
    if (!state.png) {
      reportPcxReason(state, pcxPath, retcode);
    } else if (retcode == pcx::kFileError && pngReason != 0) {
      reportFile(state, pcxPath, pngReason);
    }
    state.writeFailed = true;
    waitKey(state);
    return;
  }
  // finishColourMap has already left graphics mode and reported its failure, so only the flag and
  // the key remain. A PNG skips this step.
  if (!state.png && !finishColourMap(state, out.path(), pcxPath)) {
    state.writeFailed = true;
    waitKey(state);
    return;
  }
  // Comes after the colour map, so that a file with the wrong colours never takes the name.
  if (!out.commit()) {
    leaveGraphics(state);
    console(state, "%s : error %d writing %s file\n\r", state.progname.c_str(), pcx::kFileError,
            kind);
    reportReason(state, pcxPath, out.reason());
    state.writeFailed = true;
    waitKey(state);
    return;
  }
  pcx::GXSETMODE(1);
  leaveGraphics(state);
}

int get_pcxPath(const std::string& targetPath, const std::string& cgmPath, std::string& pcxPath) {
  std::string_view name = cgmPath;
  // The directory goes first, so that a dot in it is not taken for an extension: "v1.2/plan" gives
  // "plan.pcx".
  if (size_t slash = name.rfind('/'); slash != std::string_view::npos)
    name.remove_prefix(slash + 1);
  // Only the last dot counts, and not a leading one: "a.b.cgm" gives "a.b.pcx", ".cgm" gives
  // ".cgm.pcx".
  if (size_t dot = name.rfind('.'); dot != std::string_view::npos && dot > 0) {
    name = name.substr(0, dot);
  }
  // `name` still points into cgmPath here, so pcxPath must be a different string. targetPath is
  // joined as it is and needs its closing "/" unless empty.
  pcxPath = targetPath;
  pcxPath += name;
  pcxPath += ".pcx";
  return 0;
}

}  // namespace rastel
