// Where the font file is: the one found when the suite was built, else asked of fontconfig.
#include "platform/font/locate.h"

#include <cstdio>
#include <string>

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

/// The file found when the suite was built, when it is still there.
std::string builtFile() {
#ifdef KELVANE_FONT_FILE
  if (std::FILE* f = std::fopen(KELVANE_FONT_FILE, "rb")) {
    std::fclose(f);
    return KELVANE_FONT_FILE;
  }
#endif
  return {};
}

std::string fontconfigDejaVu() {
#ifdef KELVANE_HAVE_FONTCONFIG
  return matchFile("DejaVu Sans:style=Book:fontformat=TrueType", kFamily);
#else
  return {};
#endif
}

std::string fontconfigSans() {
#ifdef KELVANE_HAVE_FONTCONFIG
  return matchFile("sans-serif:fontformat=TrueType", nullptr);
#else
  return {};
#endif
}

constexpr FontSource kSources[] = {builtFile, fontconfigDejaVu, fontconfigSans};

}  // namespace

std::span<const FontSource> fontSources() { return kSources; }

}  // namespace font
