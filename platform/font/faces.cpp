// fontconfig asked for a family, a weight and a slant; the faces kept by file and form.
#include "platform/font/faces.h"

#include <map>
#include <utility>
#include <vector>

#ifdef KELVANE_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace font {

struct FaceCache::Impl {
#ifdef KELVANE_HAVE_FONTCONFIG
  FcConfig* config = nullptr;
  bool configTried = false;
#endif
  /// Each request asked so far, by its key, and its face (null when none loaded).
  std::map<std::string, const Face*> asked;
  std::vector<std::unique_ptr<Face>> loaded;

  ~Impl() {
#ifdef KELVANE_HAVE_FONTCONFIG
    if (config != nullptr) FcConfigDestroy(config);
#endif
  }
};

FaceCache::FaceCache() : impl_(std::make_unique<Impl>()) {}

FaceCache::~FaceCache() = default;

#ifdef KELVANE_HAVE_FONTCONFIG
namespace {

int fcSlant(Slant slant) {
  switch (slant) {
    case Slant::italic:
      return FC_SLANT_ITALIC;
    case Slant::oblique:
      return FC_SLANT_OBLIQUE;
    default:
      return FC_SLANT_ROMAN;
  }
}

/// The pattern of a request, built field by field: a family may hold ':' or '-', which
/// fontconfig's name syntax would read as more.
FcPattern* patternOf(const Request& request) {
  FcPattern* pattern = FcPatternCreate();
  if (pattern == nullptr) return nullptr;
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(request.family.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, request.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, fcSlant(request.slant));
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  if (!request.covering.empty()) {
    if (FcCharSet* set = FcCharSetCreate()) {
      for (char32_t c : request.covering) FcCharSetAddChar(set, c);
      FcPatternAddCharSet(pattern, FC_CHARSET, set);
      FcCharSetDestroy(set);
    }
  }
  return pattern;
}

}  // namespace
#endif

std::optional<Match> FaceCache::match(const Request& request) {
#ifdef KELVANE_HAVE_FONTCONFIG
  if (!impl_->configTried) {
    impl_->configTried = true;
    impl_->config = FcInitLoadConfigAndFonts();
  }
  if (impl_->config == nullptr || request.family.empty()) return std::nullopt;
  FcPattern* wanted = patternOf(request);
  if (wanted == nullptr) return std::nullopt;
  FcConfigSubstitute(impl_->config, wanted, FcMatchPattern);
  FcDefaultSubstitute(wanted);
  FcResult result = FcResultNoMatch;
  FcPattern* found = FcFontMatch(impl_->config, wanted, &result);
  FcPatternDestroy(wanted);
  if (found == nullptr) return std::nullopt;
  std::optional<Match> match;
  FcChar8* file = nullptr;
  if (FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch) {
    match.emplace();
    match->path = reinterpret_cast<const char*>(file);
    int index = 0, weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
    if (FcPatternGetInteger(found, FC_INDEX, 0, &index) == FcResultMatch) match->index = index;
    FcChar8* family = nullptr;
    if (FcPatternGetString(found, FC_FAMILY, 0, &family) == FcResultMatch) {
      match->family = reinterpret_cast<const char*>(family);
    }
    // fontconfig's own rules mark the forms to synthesise (embolden, a slanting matrix) and
    // give the weight and slant asked for; without such rules, the file's own tell.
    FcPatternGetInteger(found, FC_WEIGHT, 0, &weight);
    FcPatternGetInteger(found, FC_SLANT, 0, &slant);
    FcBool embolden = FcFalse;
    FcPatternGetBool(found, FC_EMBOLDEN, 0, &embolden);
    FcMatrix* matrix = nullptr;
    bool slanting = FcPatternGetMatrix(found, FC_MATRIX, 0, &matrix) == FcResultMatch &&
                    matrix != nullptr && matrix->xy != 0;
    match->synthesis.bold = request.bold && (embolden == FcTrue || weight < FC_WEIGHT_DEMIBOLD);
    match->synthesis.oblique =
        request.slant != Slant::roman && (slanting || slant == FC_SLANT_ROMAN);
  }
  FcPatternDestroy(found);
  return match;
#else
  (void)request;
  return std::nullopt;
#endif
}

namespace {

/// A request as one string: the family, then a letter for weight and one for slant, then
/// the characters to cover.
std::string keyOf(const Request& request) {
  std::string key = request.family;
  key += '\0';
  key += request.bold ? 'b' : 'r';
  key += static_cast<char>('0' + static_cast<int>(request.slant));
  for (char32_t c : request.covering) key += std::to_string(static_cast<unsigned long>(c)) + ',';
  return key;
}

}  // namespace

const Face* FaceCache::face(const Request& request) {
  const std::string key = keyOf(request);
  if (auto at = impl_->asked.find(key); at != impl_->asked.end()) return at->second;
  const Face* face = nullptr;
  if (std::optional<Match> m = match(request)) {
    for (const std::unique_ptr<Face>& f : impl_->loaded) {
      if (f->path() == m->path && f->index() == m->index && f->synthesis() == m->synthesis) {
        face = f.get();
      }
    }
    if (face == nullptr) {
      if (std::unique_ptr<Face> f = Face::load(m->path, m->index, m->synthesis)) {
        face = f.get();
        impl_->loaded.push_back(std::move(f));
      }
    }
  }
  impl_->asked.emplace(key, face);
  return face;
}

}  // namespace font
