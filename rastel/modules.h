// The code rastel loads only when a run needs it, each part a module found beside the
// program (KELVANE_MODULE_DIR from its folder: "../lib/kelvane" below /usr and in the
// build tree): the true renderer (option T), rastel-true.so, with cairo, fontconfig and
// FreeType, and the PNG writer (option P), rastel-png.so, with libpng and libdeflate. The
// default drawing thus starts with the C library alone. Each module gives one C entry,
// which returns its table.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/image/image.h"
#include "rastel/inputs.h"
#include "rastel/state.h"

/// What the true renderer gives: its version of this table and its drawing of one metafile
/// (truecolour::drawTrueColour, rastel/true/run.h).
struct KelvaneTrueRenderer {
  int version;  ///< kKelvaneModuleVersion of the module's build
  void (*drawTrueColour)(rastel::State& state, const rastel::FileSet& inputs,
                         rastel::FileSet& written, const std::string& targetPath,
                         const std::string& cgmPath);
};

/// What the PNG writer gives: its version of this table and img::writePngIndexed.
struct KelvanePngWriter {
  int version;  ///< kKelvaneModuleVersion of the module's build
  int (*writePngIndexed)(const std::string& path, int width, int height, const uint8_t* indexes,
                         std::span<const img::Rgb> palette);
};

/// The tables' version: a module of another layout is refused, not called.
constexpr int kKelvaneModuleVersion = 1;

extern "C" {
/// The true renderer's entry: its table, which lives as long as the program.
const KelvaneTrueRenderer* kelvane_rastel_true();
/// The PNG writer's entry: its table, which lives as long as the program.
const KelvanePngWriter* kelvane_rastel_png();
}

namespace rastel {

/// The module's path for the program at `program` (its own absolute file, links
/// resolved): `relative` taken from the program's folder, its leading ".." folded in.
std::string modulePath(const std::string& program, const std::string& relative);

/// Loads the true renderer that lies where the running program (/proc/self/exe) expects
/// it and returns its table; never from a path of the environment or the current folder.
/// When it is missing, cannot be loaded or is of another version: one line on standard
/// error ("-T needs the true renderer PATH: REASON") and null.
const KelvaneTrueRenderer* loadTrueRenderer(const State& state);

/// The same for the PNG writer ("-P needs the PNG writer PATH: REASON").
const KelvanePngWriter* loadPngWriter(const State& state);

}  // namespace rastel
