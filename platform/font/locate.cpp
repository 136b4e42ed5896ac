// Where the font file is: asked of fontconfig, else the one found when the suite was built.
#include <string>
#include <vector>

#include "platform/font/impl.h"

#ifdef KELVANE_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace font {

namespace {

#ifdef KELVANE_HAVE_FONTCONFIG
constexpr const char* kFamily = "DejaVu Sans";

/// The file of fontconfig's best match for the pattern, when `family` (if given) is its family.
std::string matchFile(const char* pattern, const char* family) {
  std::string file;
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (config == nullptr) return file;
  FcPattern* wanted = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
  if (wanted != nullptr) {
    FcConfigSubstitute(config, wanted, FcMatchPattern);
    FcDefaultSubstitute(wanted);
    FcResult result = FcResultNoMatch;
    FcPattern* found = FcFontMatch(config, wanted, &result);
    if (found != nullptr) {
      FcChar8* path = nullptr;
      FcChar8* foundFamily = nullptr;
      bool familyOk = family == nullptr ||
                      (FcPatternGetString(found, FC_FAMILY, 0, &foundFamily) == FcResultMatch &&
                       std::string(reinterpret_cast<const char*>(foundFamily)) == family);
      if (familyOk && FcPatternGetString(found, FC_FILE, 0, &path) == FcResultMatch) {
        file = reinterpret_cast<const char*>(path);
      }
      FcPatternDestroy(found);
    }
    FcPatternDestroy(wanted);
  }
  FcConfigDestroy(config);
  return file;
}
#endif

}  // namespace

std::vector<std::string> fontCandidates() {
  std::vector<std::string> files;
#ifdef KELVANE_HAVE_FONTCONFIG
  files.push_back(matchFile("DejaVu Sans:style=Book:fontformat=TrueType", kFamily));
#endif
#ifdef KELVANE_FONT_FILE
  files.emplace_back(KELVANE_FONT_FILE);
#endif
#ifdef KELVANE_HAVE_FONTCONFIG
  files.push_back(matchFile("sans-serif:fontformat=TrueType", nullptr));
#endif
  std::vector<std::string> distinct;
  for (const std::string& f : files) {
    bool seen = false;
    for (const std::string& d : distinct) seen = seen || d == f;
    if (!f.empty() && !seen) distinct.push_back(f);
  }
  return distinct;
}

}  // namespace font
