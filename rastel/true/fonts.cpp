#include "rastel/true/fonts.h"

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

TextRun textRun(const Drawing& d, std::string_view bytes) {
  FontChoice choice = chooseFont(d.now.fonts);
  TextRun run;
  if (choice.request && d.faces != nullptr) run.face = d.faces->face(*choice.request);
  if (run.face == nullptr) run.face = d.face;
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
