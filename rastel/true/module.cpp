// The entry of the module rastel-true.so, the one name it shows (rastel/truemodule.h).
#include "rastel/true/run.h"
#include "rastel/truemodule.h"

namespace {

constexpr KelvaneTrueRenderer kRenderer = {kKelvaneTrueRendererVersion,
                                           rastel::truecolour::drawTrueColour};

}  // namespace

extern "C" [[gnu::visibility("default")]] const KelvaneTrueRenderer* kelvane_rastel_true() {
  return &kRenderer;
}
