// The true renderer (option T) as the rest of rastel sees it: a module, rastel-true.so,
// loaded from beside the program only when a run draws with -T, and the one entry it
// gives. The default drawing thus starts without cairo, fontconfig and FreeType.
#pragma once

#include <string>

#include "rastel/inputs.h"
#include "rastel/state.h"

/// What the module gives: its version of this table and its drawing of one metafile
/// (truecolour::drawTrueColour, rastel/true/run.h).
struct KelvaneTrueRenderer {
  int version;  ///< kKelvaneTrueRendererVersion of the module's build
  void (*drawTrueColour)(rastel::State& state, const rastel::FileSet& inputs,
                         rastel::FileSet& written, const std::string& targetPath,
                         const std::string& cgmPath);
};

/// The table's version: a module of another layout is refused, not called.
constexpr int kKelvaneTrueRendererVersion = 1;

/// The module's one exported name.
#define KELVANE_TRUE_RENDERER_ENTRY "kelvane_rastel_true"

extern "C" {
/// The module's entry: its table, which lives as long as the program.
const KelvaneTrueRenderer* kelvane_rastel_true();
}

namespace rastel {

/// The module's path for the program at `program` (its own absolute file, links
/// resolved): `relative` (KELVANE_TRUE_MODULE_FROM_BIN, "../lib/kelvane/rastel-true.so"
/// below /usr) taken from the program's folder, its leading ".." folded in.
std::string trueModulePath(const std::string& program, const std::string& relative);

/// Loads the module that lies where the running program (/proc/self/exe) expects it and
/// returns its table; never a path from the environment or the current folder. When it
/// is missing, cannot be loaded or is of another version: one line on standard error
/// that names the path and the reason, and null.
const KelvaneTrueRenderer* loadTrueRenderer(const State& state);

}  // namespace rastel
