// The entry of the module rastel-true.so, the one name it shows (rastel/modules.h).
#include "rastel/modules.h"
#include "rastel/true/run.h"

namespace {

constexpr KelvaneTrueRenderer kRenderer = {kKelvaneModuleVersion,
                                           rastel::truecolour::drawTrueColour};

}  // namespace

extern "C" [[gnu::visibility("default")]] const KelvaneTrueRenderer* kelvane_rastel_true() {
  return &kRenderer;
}
