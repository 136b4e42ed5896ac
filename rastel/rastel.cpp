#include "rastel/rastel.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/graphics/graphics.h"
#include "rastel/bgipcx.h"
#include "rastel/console.h"
#include "rastel/dispcgm.h"
#include "rastel/getopt.h"
#include "rastel/gettar.h"
#include "rastel/inputs.h"
#include "rastel/modules.h"
#include "rastel/opencgm.h"
#include "rastel/options.h"
#include "rastel/tables.h"

namespace rastel {

namespace {

/// The switch character that starts options on this system.
constexpr char kSwitchCharacter = '-';

/// The driver registrations and the message shown when one fails.
struct DriverRegistration {
  bgi::BuiltinDriver driver;
  // A console format; its %s takes the program name.
  const char* failure;
};
constexpr DriverRegistration kDrivers[] = {
    {bgi::kEgaVgaDriver, "%s : error loading EGAVGA driver\n\r"},
    {bgi::kCgaDriver, "%s : error loading CGA driver\n\r"},
};

constexpr const char* kNoAdapter = "This program requires a CGA, EGA or VGA graphics adapter\n";

/// Writes the two banner lines and an empty line.
void banner(const State& state) {
  console(state, "rastel version 1.0 - draws metafiles and saves them as PCX images\n\r");
  console(state, "PCX images written by the Kelvane PCX writer\n\r");
  console(state, "\n\r");
}

/// The metafiles named and the PCX files written so far in this run.
struct RunFiles {
  FileSet inputs;   ///< every metafile named
  FileSet written;  ///< every PCX file written in full
};

/// Draws one metafile and saves it, through `renderer` under option T; false when the
/// graphics library cannot start.
bool processMetafile(State& state, PointBuffer& buffer, RunFiles& files,
                     const KelvaneTrueRenderer* renderer, const std::string& targetPath,
                     const std::string& cgmPath) {
  if (renderer != nullptr) {
    renderer->drawTrueColour(state, files.inputs, files.written, targetPath, cgmPath);
    return true;
  }
  std::FILE* fp_in = nullptr;
  int status = openCGM(cgmPath, fp_in, state.bboxCGM, buffer);
  if (status != 0) {
    int reason = errno;
    std::printf("status = %d\n", status);
    console(state, "%s: error opening CGM file \"%s\"; not processed.\n\r", state.progname.c_str(),
            cgmPath.c_str());
    if (status == kCannotOpen) reportFile(state, cgmPath, reason);
    state.notProcessed = true;
    return true;
  }
  std::string pcxPath;
  get_pcxPath(targetPath, cgmPath, pcxPath);
  if (state.png) pcxPath.replace(pcxPath.size() - 4, 4, ".png");
  if (files.inputs.contains(pcxPath)) {
    console(state, "%s: \"%s\" is a metafile of this run; not overwritten.\n\r",
            state.progname.c_str(), pcxPath.c_str());
    state.writeFailed = true;
    std::fclose(fp_in);
    return true;
  }
  if (files.written.contains(pcxPath)) {
    console(state, "%s: \"%s\" holds the picture of an earlier metafile; \"%s\" not processed.\n\r",
            state.progname.c_str(), pcxPath.c_str(), cgmPath.c_str());
    state.notProcessed = true;
    std::fclose(fp_in);
    return true;
  }
  GraphicsOpen opened = openGraphics(state);
  if (opened == GraphicsOpen::Ready) {
    state.attributes = Attributes{};
    bool failedBefore = std::exchange(state.writeFailed, false);
    displayCGM(state, fp_in, buffer);
    closeGraphics(state, pcxPath);
    if (!state.writeFailed) files.written.add(pcxPath);
    state.writeFailed = state.writeFailed || failedBefore;
  } else if (opened == GraphicsOpen::PcxFailed) {
    state.writeFailed = true;
  }
  std::fclose(fp_in);
  return opened != GraphicsOpen::Fatal;
}

}  // namespace

void Usage() { std::printf("\nThis program is part of the Kelvane utilites\n"); }

int rastelMain(const std::vector<std::string>& arguments) {
  auto state = std::make_unique<State>();
  // Left as it comes (each byte is written before it is read): zeroing it would touch all
  // its pages at every start.
  auto buffer = std::make_unique_for_overwrite<PointBuffer>();
  state->progname = arguments[0];
  state->terminal = isatty(fileno(state->console)) != 0;
  banner(*state);

  for (const DriverRegistration& d : kDrivers) {
    if (bgi::registerbgidriver(d.driver) < 0) console(*state, d.failure, state->progname.c_str());
  }
  bgi::detectgraph(&state->graphdriver, &state->graphmode);
  if (bgi::graphresult() == bgi::kNotDetected) {
    console(*state, kNoAdapter);
    return 1;
  }

  std::vector<const char*> argv;
  for (const std::string& a : arguments) argv.push_back(a.c_str());
  int argc = static_cast<int>(argv.size());
  GetOpt g;
  g.SW = kSwitchCharacter;
  for (int option; (option = getopt(g, argc, argv.data(), kOptionLetters)) != -1;) {
    applyOption(*state, option, g.optarg);
  }
  if (!state->badKind.empty()) {
    std::fprintf(stderr, "%s: -F takes png, svg or pdf, not \"%s\"\n", state->progname.c_str(),
                 state->badKind.c_str());
    return 1;
  }

  std::optional<AdapterRow> adapter = findAdapter(state->graphdriver, state->BlackAndWhite);
  if (!adapter) {
    console(*state, kNoAdapter);
    return 1;
  }
  state->graphmode = adapter->graphmode;
  state->pcxType = adapter->pcxType;

  std::string targetPath;
  if (g.optind >= argc) {
    Usage();
    return 1;
  }
  if (get_targetPath(argc, argv.data(), targetPath) == -1) {
    int reason = errno;
    Usage();
    reportFile(*state, argv[argc - 1], reason);
    return 1;
  }
  // Option T draws through its module, and option P's default drawing writes through its
  // own, each loaded once for the run; without it nothing is drawn.
  const KelvaneTrueRenderer* renderer = nullptr;
  if (state->trueColour && (renderer = loadTrueRenderer(*state)) == nullptr) return 1;
  if (!state->trueColour && state->png && (state->pngWriter = loadPngWriter(*state)) == nullptr)
    return 1;
  RunFiles files;
  for (int i = g.optind; i < argc; ++i) files.inputs.add(argv[i]);
  for (int i = g.optind; i < argc; ++i) {
    state->morePictures = i + 1 < argc;
    if (!processMetafile(*state, *buffer, files, renderer, targetPath, argv[i])) return 1;
  }
  return state->writeFailed || state->notProcessed ? 1 : 0;
}

}  // namespace rastel
