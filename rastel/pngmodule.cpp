// The entry of the module rastel-png.so, the one name it shows (rastel/modules.h).
#include "platform/image/image.h"
#include "rastel/modules.h"

namespace {

constexpr KelvanePngWriter kWriter = {kKelvaneModuleVersion, img::writePngIndexed};

}  // namespace

extern "C" [[gnu::visibility("default")]] const KelvanePngWriter* kelvane_rastel_png() {
  return &kWriter;
}
