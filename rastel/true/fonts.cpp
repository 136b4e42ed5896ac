#include "rastel/true/fonts.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>

#include <utility>

#include "platform/font/font.h"

namespace rastel::truecolour {

const TextFace* faceFor(Drawing& d, long) {
  if (d.face == nullptr && d.findFace) d.face = std::exchange(d.findFace, nullptr)();
  if (d.face == nullptr) return nullptr;
  if (!d.textFace) {
    // cairo loads the file itself: the face is the very file the run found.
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FILE, reinterpret_cast<const FcChar8*>(d.face->path().c_str()));
    FcPatternAddInteger(pattern, FC_INDEX, 0);
    TextFace face;
    face.cairo = cairo_ft_font_face_create_for_pattern(pattern);
    FcPatternDestroy(pattern);
    face.family = d.face->family();
    face.emPerCapHeight = d.face->emPerCapHeight();
    d.textFace = face;
  }
  return &*d.textFace;
}

}  // namespace rastel::truecolour
