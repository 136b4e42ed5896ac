// Loading a face and measuring text.
#include <freetype/ftadvanc.h>
#include <freetype/ftoutln.h>
#include <freetype/tttables.h>

#include <algorithm>

#include "platform/font/impl.h"

namespace font {

namespace {

/// Height of the capital letters in font units: the OS/2 table's, else the top of "H", else
/// 70 % of the em.
double capHeightOf(FT_Face face) {
  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  // The capital height field exists only from version 2 of the table.
  if (os2 != nullptr && os2->version >= 2 && os2->sCapHeight > 0) return os2->sCapHeight;
  FT_UInt h = FT_Get_Char_Index(face, 'H');
  // Index 0 is the missing-glyph box, whose height would say nothing about capitals.
  if (h != 0 && FT_Load_Glyph(face, h, FT_LOAD_NO_SCALE) == 0 &&
      face->glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
    FT_BBox box;
    FT_Outline_Get_CBox(&face->glyph->outline, &box);
    if (box.yMax > 0) return static_cast<double>(box.yMax);
  }
  return 0.7 * face->units_per_EM;
}

}  // namespace

// The face goes first, because closing the library also destroys its faces. The null tests cover a
// load() that gave up halfway.
Face::Impl::~Impl() {
  if (face != nullptr) FT_Done_Face(face);
  if (library != nullptr) FT_Done_FreeType(library);
}

long Face::Impl::advanceUnits(FT_UInt glyphIndex) const {
  FT_Fixed advance = 0;
  if (FT_Get_Advance(face, glyphIndex, FT_LOAD_NO_SCALE, &advance) != 0) return 0;
  // Emboldening widens a glyph, so its advance grows as well. A zero advance stays zero, which
  // keeps combining marks over their letter.
  return advance > 0 ? advance + bolden : advance;
}

std::u32string latin1(std::string_view text) {
  std::u32string chars;
  chars.reserve(text.size());
  // The step through unsigned char matters where char is signed: byte 0xE9 must become U+00E9, not
  // 0xFFFFFFE9.
  for (char c : text) chars += static_cast<char32_t>(static_cast<unsigned char>(c));
  return chars;
}

Face::Face(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

Face::~Face() = default;

std::unique_ptr<Face> Face::load(const std::string& path, int index, Synthesis synthesis) {
  auto impl = std::make_unique<Impl>();
  if (index < 0 || FT_Init_FreeType(&impl->library) != 0) return nullptr;
  if (FT_New_Face(impl->library, path.c_str(), index, &impl->face) != 0) return nullptr;
  // Only outlines can be scaled to any height, and a zero em would leave capHeightOf() without a
  // usable fallback.
  if (!FT_IS_SCALABLE(impl->face) || impl->face->units_per_EM == 0) return nullptr;
  impl->path = path;
  impl->index = index;
  impl->synthesis = synthesis;
  // Whole font units: an em of 1000 gives 41, one of 2048 gives 85.
  if (synthesis.bold) impl->bolden = impl->face->units_per_EM / 24;
  if (impl->face->family_name != nullptr) impl->family = impl->face->family_name;
  impl->capHeight = capHeightOf(impl->face);
  return std::unique_ptr<Face>(new Face(std::move(impl)));
}

// Returns the first source's font that loads, or null when none does. Failed paths are remembered,
// so sources naming the same file do not make it load twice.
std::unique_ptr<Face> Face::find() {
  std::vector<std::string> tried;
  for (FontSource source : fontSources()) {
    std::string path = source();
    if (path.empty() || std::find(tried.begin(), tried.end(), path) != tried.end()) continue;
    if (std::unique_ptr<Face> face = load(path)) return face;
    tried.push_back(path);
  }
  return nullptr;
}

// Sums whole font units and scales once, so no rounding builds up. draw() moves its pen by the
// same units, which keeps measured and drawn widths in step. With a capital height of 700, 1400
// units at height 10 give 20.
double Face::advance(std::u32string_view text, double height) const {
  long units = 0;
  for (char32_t c : text) units += impl_->advanceUnits(impl_->glyph(c));
  return static_cast<double>(units) * height / impl_->capHeight;
}

double Face::advance(std::string_view text, double height) const {
  return advance(latin1(text), height);
}

const std::string& Face::path() const { return impl_->path; }

int Face::index() const { return impl_->index; }

Synthesis Face::synthesis() const { return impl_->synthesis; }

bool Face::has(char32_t c) const { return impl_->glyph(c) != 0; }

const std::string& Face::family() const { return impl_->family; }

// Turns a capital height into an em size: 1000 units per em and capitals of 700 give about 1.43.
double Face::emPerCapHeight() const { return impl_->face->units_per_EM / impl_->capHeight; }

bool Face::bold() const {
  return impl_->synthesis.bold || (impl_->face->style_flags & FT_STYLE_FLAG_BOLD) != 0;
}

bool Face::italic() const {
  return impl_->synthesis.oblique || (impl_->face->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
}

}  // namespace font
