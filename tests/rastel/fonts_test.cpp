// Font List names, character sets, and the face and characters each text is set in.
#include "rastel/true/fonts.h"

#include <gtest/gtest.h>

#include "platform/font/faces.h"
#include "platform/font/font.h"
#include "rastel/true/charsets.h"
#include "rastel/true/fontnames.h"
#include "truecgm.h"

namespace {

using namespace kt;
namespace tc = rastel::truecolour;
using font::Slant;
using tc::Coding;

TEST(FontNames, AsProducersWriteThem) {
  struct Case {
    const char* name;
    const char* family;
    bool bold;
    Slant slant;
    Coding coding;
  };
  const Case cases[] = {
      // PostScript names (plotutils, pstoedit, fig2dev)
      {"Times-Roman", "Times", false, Slant::roman, Coding::latin1},
      {"Times-Bold", "Times", true, Slant::roman, Coding::latin1},
      {"Times-Italic", "Times", false, Slant::italic, Coding::latin1},
      {"Times-BoldItalic", "Times", true, Slant::italic, Coding::latin1},
      {"Helvetica", "Helvetica", false, Slant::roman, Coding::latin1},
      {"Helvetica-Oblique", "Helvetica", false, Slant::oblique, Coding::latin1},
      {"Courier-BoldOblique", "Courier", true, Slant::oblique, Coding::latin1},
      {"Helvetica-Narrow-BoldOblique", "Helvetica Narrow", true, Slant::oblique, Coding::latin1},
      {"NewCenturySchlbk-Italic", "New Century Schoolbook", false, Slant::italic, Coding::latin1},
      {"Bookman-lightItalic", "Bookman", false, Slant::italic, Coding::latin1},
      {"AvantGarde-Demi", "AvantGarde", true, Slant::roman, Coding::latin1},
      {"ZapfChancery-MediumItalic", "ZapfChancery", false, Slant::italic, Coding::latin1},
      {"Symbol", "Symbol", false, Slant::roman, Coding::symbol},
      {"ZapfDingbats", "ZapfDingbats", false, Slant::roman, Coding::dingbats},
      // gnuplot and fig2dev
      {"Times Roman", "Times", false, Slant::roman, Coding::latin1},
      {"Helvetica Bold Oblique", "Helvetica", true, Slant::oblique, Coding::latin1},
      {"Times New Roman Bold", "Times New Roman", true, Slant::roman, Coding::latin1},
      {"times-roman,12", "Times", false, Slant::roman, Coding::latin1},
      // Hershey fonts (NCAR, gnuplot)
      {"HERSHEY:CARTOGRAPHIC_ROMAN", "sans-serif", false, Slant::roman, Coding::latin1},
      {"HERSHEY:COMPLEX_ITALIC", "serif", false, Slant::italic, Coding::latin1},
      {"HERSHEY:TRIPLEX_ROMAN", "serif", true, Slant::roman, Coding::latin1},
      {"Hershey/Simplex_Greek", "sans-serif", false, Slant::roman, Coding::symbol},
      // any other family, its style words after it
      {"Liberation Sans Bold Italic", "Liberation Sans", true, Slant::italic, Coding::latin1},
      {"Utopia-Regular", "Utopia", false, Slant::roman, Coding::latin1},
  };
  for (const Case& c : cases) {
    std::optional<tc::FontName> name = tc::fontNameOf(c.name);
    ASSERT_TRUE(name) << c.name;
    EXPECT_EQ(name->request.family, c.family) << c.name;
    EXPECT_EQ(name->request.bold, c.bold) << c.name;
    EXPECT_EQ(name->request.slant, c.slant) << c.name;
    EXPECT_EQ(name->coding, c.coding) << c.name;
    // A face of an encoding of its own is asked to have the characters it is read as.
    EXPECT_EQ(name->request.covering.empty(), c.coding == Coding::latin1) << c.name;
  }
  for (const char* own : {"DEFAULT", "Hardware", ""}) EXPECT_FALSE(tc::fontNameOf(own)) << own;
}

TEST(Charsets, TextAsCharacters) {
  struct Case {
    const char* name;
    std::string bytes;
    Coding g0, g1;
    std::u32string chars;
  };
  const Case cases[] = {
      {"Symbol letters", "abgdp", Coding::symbol, Coding::symbol, U"αβγδπ"},
      {"Symbol capitals", "AQWS", Coding::symbol, Coding::symbol, U"ΑΘΩΣ"},
      {"Symbol signs", "\x22\x24\xA5\xB6\xC6\xE5\xF2\xB9", Coding::symbol, Coding::symbol,
       U"∀∃∞∂∅∑∫≠"},
      {"Symbol to its last byte, and its gaps", std::string("\xFE\x80\xF0"), Coding::symbol,
       Coding::symbol, U"\uF8FE\uFFFD\uFFFD"},
      {"ISO 8859-1 as ever", "d\xE9j\xE0 \x0E", Coding::latin1, Coding::latin1, U"déjà \x0E"},
      {"ASCII with Greek in G1", "a\xE1\xF0\xD3", Coding::latin1, Coding::greek, U"aαπΣ"},
      {"Greek in G0 takes the upper half", "abc", Coding::greek, Coding::latin1, U"αβγ"},
      {"Shift Out and Shift In",
       "a\x0E"
       "a\x0F"
       "a",
       Coding::latin1, Coding::greek, U"aαa"},
      {"ZapfDingbats", "\x21\x6E\xAC\xD5", Coding::dingbats, Coding::dingbats, U"✁■①→"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(tc::decodeText(c.bytes, c.g0, c.g1), c.chars) << c.name;
  }
}

TEST(Charsets, Designations) {
  struct Case {
    int type;
    const char* tail;
    Coding coding;
  };
  const Case cases[] = {
      {1, "F", Coding::greek},  {0, "F", Coding::latin1},      {0, "B", Coding::latin1},
      {1, "A", Coding::latin1}, {0, "Symbol", Coding::symbol}, {4, "symbol", Coding::symbol},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(tc::codingOf(c.type, c.tail), c.coding) << c.type << " " << c.tail;
  }
}

TEST(Fonts, ChoiceByIndex) {
  tc::FontState state;
  state.fontList = {"Times-Roman", "Courier", "Symbol", "DEFAULT"};
  state.charsets = {Coding::latin1, Coding::greek};
  struct Case {
    long font, charset, alt;
    const char* family;  ///< nullptr: the drawing's own face
    Coding g0, g1;
  };
  const Case cases[] = {
      {1, 1, 1, "Times", Coding::latin1, Coding::latin1},
      {2, 1, 2, "Courier", Coding::latin1, Coding::greek},
      {2, 2, 1, "Courier", Coding::greek, Coding::latin1},
      {3, 1, 2, "Symbol", Coding::symbol, Coding::symbol},  // the font's own encoding
      {4, 1, 1, nullptr, Coding::latin1, Coding::latin1},
      {9, 9, 0, "Times", Coding::latin1, Coding::latin1},  // outside the lists: the first
      {0, 1, 1, "Times", Coding::latin1, Coding::latin1},
  };
  for (const Case& c : cases) {
    state.fontIndex = c.font;
    state.charsetIndex = c.charset;
    state.altCharsetIndex = c.alt;
    tc::FontChoice choice = tc::chooseFont(state);
    EXPECT_EQ(choice.request.has_value(), c.family != nullptr) << c.font;
    if (choice.request && c.family) {
      EXPECT_EQ(choice.request->family, c.family) << c.font;
    }
    EXPECT_EQ(choice.g0, c.g0) << c.font;
    EXPECT_EQ(choice.g1, c.g1) << c.font;
  }
  EXPECT_FALSE(tc::chooseFont({}).request);
}

/// A string parameter.
std::string s(const std::string& text) { return b(static_cast<int>(text.size())) + text; }

/// A Font List of the names.
std::string fontList(const std::vector<std::string>& names) {
  std::string params;
  for (const std::string& n : names) params += s(n);
  return el(113, params);
}

/// One text at (40, 200), 60 VDC tall, in Text Font Index `index` (none when 0).
std::string textBody(const std::string& text, int index = 0) {
  std::string body = el(515, w(60));
  if (index > 0) body += el(510, w(index));
  return body + el(404, pts({40, 200}) + w(1) + s(text));
}

class FontsDrawn : public testing::Test {
 protected:
  void SetUp() override {
    sans = font::Face::find();
    ASSERT_NE(sans, nullptr);
  }
  TrueRun draw(const std::string& bytes) { return drawBytes(bytes, sans.get(), &faces); }
  std::unique_ptr<font::Face> sans;
  font::FaceCache faces;
};

// Without a Font List, or with the device's own face named, text is set as it always was.
TEST_F(FontsDrawn, WithoutAFontListTheFaceOfAlways) {
  const std::string body = textBody("Kelvane \xE9t\xE9", 1);
  TrueRun always = drawBytes(metafile({body}), sans.get());
  ASSERT_GT(always.inked(), 500);
  EXPECT_EQ(draw(metafile({body})).pictures.at(0).rgb, always.pictures.at(0).rgb);
  EXPECT_EQ(draw(metafile({body}, fontList({"DEFAULT"}))).pictures.at(0).rgb,
            always.pictures.at(0).rgb);
}

// Each Text Font Index sets its text in its own face; an index beyond the list takes the
// first name; a picture starts again from font 1.
TEST_F(FontsDrawn, FaceByTextFontIndex) {
  const std::string list = fontList({"Times-Roman", "Courier", "Helvetica-Bold"});
  TrueRun run = draw(metafile({textBody("Hamburg", 1), textBody("Hamburg", 2),
                               textBody("Hamburg", 3), textBody("Hamburg", 7), textBody("Hamburg")},
                              list));
  ASSERT_EQ(run.pictures.size(), 5u);
  TrueRun plain = drawBytes(metafile({textBody("Hamburg")}), sans.get());
  std::vector<const std::vector<uint8_t>*> seen = {&plain.pictures[0].rgb};
  for (size_t n = 0; n < 3; ++n) {
    EXPECT_GT(run.inked(0xFFFFFF, n), 300) << n;
    for (const auto* other : seen) EXPECT_NE(run.pictures[n].rgb, *other) << n;
    seen.push_back(&run.pictures[n].rgb);
  }
  EXPECT_EQ(run.pictures[3].rgb, run.pictures[0].rgb);
  EXPECT_EQ(run.pictures[4].rgb, run.pictures[0].rgb);
}

// "abgdp" in the Symbol font is αβγδπ: the same pixels as those letters coded as ISO 8859-7
// (the Greek set designated in the Character Set List) set in the face fontconfig chose for
// Symbol; a Character Set List entry "Symbol" reads the bytes so too in the drawing's face.
TEST_F(FontsDrawn, SymbolTextIsGreek) {
  TrueRun symbol = draw(metafile({textBody("abgdp", 1)}, fontList({"Symbol"})));
  std::optional<tc::FontName> name = tc::fontNameOf("Symbol");
  const font::Face* face = faces.face(name->request);
  ASSERT_NE(face, nullptr);
  EXPECT_TRUE(face->has(U'α')) << face->path();
  const std::string greekSets = el(114, w(0) + s("B") + w(1) + s("F"));
  const std::string greekBody = el(520, w(2)) + textBody("\xE1\xE2\xE3\xE4\xF0");
  TrueRun greek = drawBytes(metafile({greekBody}, greekSets), face);
  ASSERT_GT(greek.inked(), 300);
  EXPECT_EQ(symbol.pictures.at(0).rgb, greek.pictures.at(0).rgb);

  TrueRun bySet = draw(
      metafile({el(519, w(2)) + textBody("abgdp")}, el(114, w(0) + s("B") + w(0) + s("Symbol"))));
  TrueRun inSans = drawBytes(
      metafile({el(520, w(2)) + textBody("\xE1\xE2\xE3\xE4\xF0")}, greekSets), sans.get());
  ASSERT_GT(inSans.inked(), 300);
  EXPECT_EQ(bySet.pictures.at(0).rgb, inSans.pictures.at(0).rgb);
  EXPECT_NE(bySet.pictures.at(0).rgb,
            drawBytes(metafile({textBody("abgdp")}), sans.get()).pictures.at(0).rgb);
}

/// The columns of picture `n` that hold ink: the first and one past the last.
std::pair<int, int> inkColumns(const TrueRun& run, size_t n) {
  int x0 = run.pictures.at(n).width, x1 = 0;
  for (int y = 0; y < run.pictures.at(n).height; ++y)
    for (int x = 0; x < run.pictures.at(n).width; ++x)
      if (run.at(x, y, n) != 0xFFFFFF) x0 = std::min(x0, x), x1 = std::max(x1, x + 1);
  return {x0, x1};
}

// The Symbol family has no bold and no italic file: bold is drawn emboldened (more ink) and
// italic leant (wider, about as much ink). The upright face stays as it was after them.
TEST_F(FontsDrawn, SynthesisedForms) {
  const std::string list = fontList({"Symbol", "Symbol-Bold", "Symbol-Italic"});
  const font::Face* bold = faces.face(tc::fontNameOf("Symbol-Bold")->request);
  const font::Face* italic = faces.face(tc::fontNameOf("Symbol-Italic")->request);
  ASSERT_NE(bold, nullptr);
  ASSERT_NE(italic, nullptr);
  EXPECT_TRUE(bold->synthesis().bold && !bold->synthesis().oblique) << bold->path();
  EXPECT_TRUE(italic->synthesis().oblique && !italic->synthesis().bold) << italic->path();
  TrueRun run = draw(metafile(
      {textBody("HIH", 1), textBody("HIH", 2), textBody("HIH", 3), textBody("HIH", 1)}, list));
  ASSERT_EQ(run.pictures.size(), 4u);
  const long plain = run.inked(0xFFFFFF, 0);
  ASSERT_GT(plain, 300);
  EXPECT_GT(run.inked(0xFFFFFF, 1), plain + plain / 5);
  EXPECT_LT(std::labs(run.inked(0xFFFFFF, 2) - plain), plain / 8);
  auto [x0, x1] = inkColumns(run, 0);
  auto [i0, i1] = inkColumns(run, 2);
  EXPECT_GT(i1 - i0, x1 - x0 + 8);
  EXPECT_EQ(run.pictures[3].rgb, run.pictures[0].rgb);
}

}  // namespace
