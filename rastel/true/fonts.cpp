#include "rastel/true/fonts.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>

#include <utility>

#include "platform/font/font.h"
#include "rastel/true/drawing.h"
#include "rastel/true/fontnames.h"

namespace rastel::truecolour {

namespace {

/// Font List and Character Set List entries kept at most: an index beyond them is out of
/// the list.
constexpr size_t kMaxEntries = 1024;

Coding charsetAt(const FontState& state, long index) {
  if (state.charsets.empty()) return Coding::latin1;
  if (index < 1 || static_cast<size_t>(index) > state.charsets.size()) index = 1;
  return state.charsets[static_cast<size_t>(index - 1)];
}

/// How far synthetic oblique leans a glyph along its baseline per unit of its height.
constexpr double kObliqueSlant = 0.2;

/// cairo's face of `face`, made once a walk. cairo loads the very file and face index
/// chosen. Synthetic bold is asked in the pattern, so that cairo keeps it a face apart from
/// the upright one of the same file (cairo shares faces made alike, and a synthesis set on
/// one afterwards would reach the other); synthetic oblique leans the font matrix.
const TextFace& cairoFace(Drawing& d, const font::Face& face) {
  auto at = d.textFaces.find(&face);
  if (at != d.textFaces.end()) return at->second;
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FILE, reinterpret_cast<const FcChar8*>(face.path().c_str()));
  FcPatternAddInteger(pattern, FC_INDEX, face.index());
  if (face.synthesis().bold) FcPatternAddBool(pattern, FC_EMBOLDEN, FcTrue);
  TextFace text;
  text.cairo = cairo_ft_font_face_create_for_pattern(pattern);
  FcPatternDestroy(pattern);
  text.family = face.family();
  text.bold = face.bold();
  text.italic = face.italic();
  text.slant = face.synthesis().oblique ? kObliqueSlant : 0.0;
  text.emPerCapHeight = face.emPerCapHeight();
  return d.textFaces.emplace(&face, std::move(text)).first->second;
}

/// The face text of `choice` is set in: the Font List's face, else the run's own.
const font::Face* fontFace(Drawing& d, const FontChoice& choice) {
  if (choice.request && d.faces != nullptr) {
    if (const font::Face* face = d.faces->face(*choice.request)) return face;
  }
  if (d.face == nullptr && d.findFace) d.face = std::exchange(d.findFace, nullptr)();
  return d.face;
}

}  // namespace

FontChoice chooseFont(const FontState& state) {
  FontChoice choice;
  choice.g0 = charsetAt(state, state.charsetIndex);
  choice.g1 = charsetAt(state, state.altCharsetIndex);
  if (state.fontList.empty()) return choice;
  long index = state.fontIndex;
  if (index < 1 || static_cast<size_t>(index) > state.fontList.size()) index = 1;
  std::optional<FontName> name = fontNameOf(state.fontList[static_cast<size_t>(index - 1)]);
  if (!name) return choice;
  choice.request = name->request;
  if (name->coding != Coding::latin1) choice.g0 = choice.g1 = name->coding;
  return choice;
}

TextRun textRun(Drawing& d, std::string_view bytes) {
  FontChoice choice = chooseFont(d.now.fonts);
  TextRun run;
  if (const font::Face* face = fontFace(d, choice)) run.face = &cairoFace(d, *face);
  run.chars = decodeText(bytes, choice.g0, choice.g1);
  return run;
}

void setFontList(Drawing& d, Params& p) {
  std::vector<std::string> names;
  while (p.remaining() > 0 && names.size() < kMaxEntries) {
    std::string name = p.sf();
    if (!p.ok()) break;
    names.push_back(std::move(name));
  }
  d.now.fonts.fontList = std::move(names);
}

void setCharsetList(Drawing& d, Params& p) {
  std::vector<Coding> sets;
  while (p.remaining() > 0 && sets.size() < kMaxEntries) {
    int type = p.e();
    std::string tail = p.sf();
    if (!p.ok()) break;
    sets.push_back(codingOf(type, tail));
  }
  d.now.fonts.charsets = std::move(sets);
}

}  // namespace rastel::truecolour
