#include "platform/font/font.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "platform/font/faces.h"
#include "platform/font/locate.h"

namespace {

constexpr img::Rgb kWhite{255, 255, 255}, kBlack{0, 0, 0}, kRed{255, 0, 0}, kBlue{0, 0, 255};
constexpr font::Vec kRight{1, 0}, kUp{0, -1};

img::RgbImage blank(int width, int height, img::Rgb colour = kWhite) {
  img::RgbImage image{width, height, {}};
  for (int i = 0; i < width * height; ++i)
    image.rgb.insert(image.rgb.end(), {colour.r, colour.g, colour.b});
  return image;
}

img::Rgb pixel(const img::RgbImage& image, int x, int y) {
  size_t at =
      (static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 3;
  return {image.rgb[at], image.rgb[at + 1], image.rgb[at + 2]};
}

/// The box and count of the pixels of one colour.
struct Ink {
  int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;  // inclusive
  int count = 0;
};

Ink inkOf(const img::RgbImage& image, img::Rgb colour) {
  Ink ink;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      if (!(pixel(image, x, y) == colour)) continue;
      ink.x0 = std::min(ink.x0, x);
      ink.x1 = std::max(ink.x1, x);
      ink.y0 = std::min(ink.y0, y);
      ink.y1 = std::max(ink.y1, y);
      ++ink.count;
    }
  }
  return ink;
}

class FontTest : public testing::Test {
 protected:
  void SetUp() override {
    face = font::Face::find();
    ASSERT_NE(face, nullptr) << "no font: install fonts-dejavu-core";
  }
  /// Draws upright black text on white with the whole image as the clip box.
  img::RgbImage upright(const std::string& text, double x, double y, double height, int w = 200,
                        int h = 100) {
    img::RgbImage image = blank(w, h);
    face->draw(image, text, x, y, height, kRight, kUp, kBlack, 0, 0, w, h);
    return image;
  }
  std::unique_ptr<font::Face> face;
};

TEST_F(FontTest, FindsDejaVuSans) {
  EXPECT_NE(face->path().find("DejaVuSans.ttf"), std::string::npos) << face->path();
}

// Every way of finding the font finds DejaVu Sans here, fontconfig's included, and each
// file it names loads.
TEST(Font, EverySourceFindsALoadableFace) {
  int found = 0;
  for (font::FontSource source : font::fontSources()) {
    std::string path = source();
    if (path.empty()) continue;
    ++found;
    EXPECT_NE(font::Face::load(path), nullptr) << path;
  }
  EXPECT_GE(found, 2);
  ASSERT_GE(font::fontSources().size(), 2u);
  EXPECT_NE(font::fontSources()[1]().find("DejaVuSans.ttf"), std::string::npos);
}

TEST(Font, MissingFileLoadsNothing) {
  EXPECT_EQ(font::Face::load("/nonexistent/font.ttf"), nullptr);
  EXPECT_EQ(font::Face::load("/dev/null"), nullptr);
}

// The character height is the height of the capitals: an H at height 40 on baseline 60
// fills rows 20 to 59 and starts just right of the pen.
TEST_F(FontTest, CapitalStandsAtTheHeight) {
  Ink ink = inkOf(upright("H", 10, 60, 40), kBlack);
  EXPECT_EQ(ink.y0, 20);
  EXPECT_EQ(ink.y1, 59);
  EXPECT_GE(ink.x0, 10);
  EXPECT_LE(ink.x0, 16);
  EXPECT_LT(ink.x1, 10 + face->advance("H", 40));
}

TEST_F(FontTest, AdvanceIsAdditiveAndLinear) {
  const double h = face->advance("H", 40);
  EXPECT_GT(h, 30);
  EXPECT_LT(h, 50);
  EXPECT_DOUBLE_EQ(face->advance("HH", 40), 2 * h);
  EXPECT_DOUBLE_EQ(face->advance("H", 80), 2 * h);
  EXPECT_DOUBLE_EQ(face->advance("", 40), 0);
  EXPECT_LT(face->advance("i", 40), face->advance("m", 40));
}

// The second glyph stands where the first one's advance ends.
TEST_F(FontTest, GlyphsFollowTheAdvance) {
  const double height = 32;
  img::RgbImage both = upright("HH", 10.25, 60, height);
  img::RgbImage apart = upright("H", 10.25, 60, height);
  face->draw(apart, "H", 10.25 + face->advance("H", height), 60, height, kRight, kUp, kBlack, 0, 0,
             200, 100);
  EXPECT_EQ(both.rgb, apart.rgb);
}

// Text along the upward direction, its up pointing left: the H's 40 rows become 40 columns
// left of the pen, and its width runs up from the baseline point.
TEST_F(FontTest, TurnsWithBaseAndUp) {
  Ink flat = inkOf(upright("H", 50, 60, 40), kBlack);
  img::RgbImage image = blank(200, 200);
  face->draw(image, "H", 100, 150, 40, {0, -1}, {-1, 0}, kBlack, 0, 0, 200, 200);
  Ink turned = inkOf(image, kBlack);
  EXPECT_EQ(turned.x0, 60);
  EXPECT_EQ(turned.x1, 99);
  EXPECT_EQ(150 - 1 - turned.y1, flat.x0 - 50);
  EXPECT_EQ(150 - 1 - turned.y0, flat.x1 - 50);
  EXPECT_NEAR(turned.count, flat.count, flat.count / 50);
}

TEST_F(FontTest, OnlyInsideTheClipBox) {
  img::RgbImage whole = upright("HHH", 5, 60, 40);
  img::RgbImage clipped = blank(200, 100);
  face->draw(clipped, "HHH", 5, 60, 40, kRight, kUp, kBlack, 30, 35, 90, 50);
  int inked = 0;
  for (int y = 0; y < 100; ++y) {
    for (int x = 0; x < 200; ++x) {
      bool inside = x >= 30 && x < 90 && y >= 35 && y < 50;
      img::Rgb expected = inside ? pixel(whole, x, y) : kWhite;
      ASSERT_EQ(pixel(clipped, x, y), expected) << x << "," << y;
      inked += inside && expected == kBlack;
    }
  }
  EXPECT_GT(inked, 50);
}

// Whole pixels only: every pixel is the background or the text colour.
TEST_F(FontTest, NoBlending) {
  img::RgbImage image = blank(200, 100, kBlue);
  face->draw(image, "Sag, was \xE9gal ist.", 3.3, 70.6, 23.7, kRight, kUp, kRed, 0, 0, 200, 100);
  Ink red = inkOf(image, kRed), blue = inkOf(image, kBlue);
  EXPECT_GT(red.count, 300);
  EXPECT_EQ(red.count + blue.count, 200 * 100);
}

TEST_F(FontTest, LatinOneCharacters) {
  img::RgbImage accented = upright("\xE9", 10, 60, 40);
  img::RgbImage plain = upright("e", 10, 60, 40);
  EXPECT_NE(accented.rgb, plain.rgb);
  EXPECT_LT(inkOf(accented, kBlack).y0, inkOf(plain, kBlack).y0);  // the accent stands above
}

TEST_F(FontTest, OutOfReachDrawsNothing) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double huge = 1e12;
  struct Case {
    double x, y, height;
    int x0, y0, x1, y1;
  };
  const Case cases[] = {
      {10, 60, 0, 0, 0, 200, 100},      {10, 60, -5, 0, 0, 200, 100},
      {10, 60, nan, 0, 0, 200, 100},    {nan, 60, 40, 0, 0, 200, 100},
      {huge, 60, 40, 0, 0, 200, 100},   {10, -huge, 40, 0, 0, 200, 100},
      {10, 60, 1e9, 0, 0, 200, 100},    {10, 60, 40, 150, 0, 100, 100},
      {10, 60, 40, 300, 300, 400, 400}, {10, 60, 40, -100, -100, 0, 0},
      {-500, 60, 40, 0, 0, 200, 100},
  };
  for (const Case& c : cases) {
    img::RgbImage image = blank(200, 100);
    face->draw(image, "HHHH", c.x, c.y, c.height, kRight, kUp, kBlack, c.x0, c.y0, c.x1, c.y1);
    EXPECT_EQ(inkOf(image, kBlack).count, 0) << c.x << " " << c.y << " " << c.height;
  }
}

TEST_F(FontTest, ClipBoxBeyondTheImageIsCut) {
  img::RgbImage inside = upright("H", 180, 60, 40);
  img::RgbImage beyond = blank(200, 100);
  face->draw(beyond, "H", 180, 60, 40, kRight, kUp, kBlack, -50, -50, 5000, 5000);
  EXPECT_EQ(beyond.rgb, inside.rgb);
  EXPECT_GT(inkOf(beyond, kBlack).count, 0);
}

TEST_F(FontTest, TallTextInSmallImage) {
  img::RgbImage image = blank(50, 50);
  face->draw(image, "H", -100, 40000, 40000, kRight, kUp, kBlack, 0, 0, 50, 50);
  // The H's left stem of about 5000 pixels covers nothing here or all of it: no overrun.
  Ink ink = inkOf(image, kBlack);
  EXPECT_TRUE(ink.count == 0 || ink.count == 2500) << ink.count;
}

// fontconfig turns the PostScript families into this machine's faces (fonts-urw-base35 and
// fonts-dejavu-core): each a file of its own, bold and italic ones apart from the upright,
// none synthesised where the file exists.
TEST(FaceCache, FamiliesMatchTheirOwnFiles) {
  font::FaceCache cache;
  std::unique_ptr<font::Face> sans = font::Face::find();
  ASSERT_NE(sans, nullptr);
  const font::Request requests[] = {
      {"Times", false, font::Slant::roman, {}},
      {"Times", true, font::Slant::italic, {}},
      {"Courier", false, font::Slant::roman, {}},
      {"Helvetica", false, font::Slant::oblique, {}},
      {"Symbol", false, font::Slant::roman, U"\u03B1\u03C0"},
  };
  std::vector<std::string> paths;
  for (const font::Request& r : requests) {
    std::optional<font::Match> m = cache.match(r);
    ASSERT_TRUE(m) << r.family;
    EXPECT_NE(m->path, sans->path()) << r.family;
    EXPECT_FALSE(m->synthesis.bold || m->synthesis.oblique) << r.family << " " << m->path;
    for (const std::string& p : paths) EXPECT_NE(m->path, p) << r.family;
    paths.push_back(m->path);
    const font::Face* face = cache.face(r);
    ASSERT_NE(face, nullptr) << m->path;
    EXPECT_EQ(cache.face(r), face);  // loaded once
  }
  // The Symbol face asked to cover the Greek letters has them as Unicode characters.
  EXPECT_TRUE(cache.face(requests[4])->has(U'\u03B1'));
}

// A slant or weight the family lacks is asked of FreeType: the Symbol face has no bold
// italic file.
TEST(FaceCache, MissingFormsAreSynthesised) {
  font::FaceCache cache;
  std::optional<font::Match> m = cache.match({"Symbol", true, font::Slant::italic, U"\u03B1"});
  ASSERT_TRUE(m);
  EXPECT_TRUE(m->synthesis.bold);
  EXPECT_TRUE(m->synthesis.oblique);
  EXPECT_FALSE(cache.match({"", false, font::Slant::roman, {}}));
}

// Synthetic bold thickens the strokes and widens the advance; synthetic oblique leans the
// top of an upright stroke to the right along the baseline.
TEST_F(FontTest, SynthesisedForms) {
  std::unique_ptr<font::Face> bold = font::Face::load(face->path(), 0, {true, false});
  std::unique_ptr<font::Face> oblique = font::Face::load(face->path(), 0, {false, true});
  ASSERT_NE(bold, nullptr);
  ASSERT_NE(oblique, nullptr);
  auto draw = [](const font::Face& f) {
    img::RgbImage image = blank(200, 100);
    f.draw(image, U"l", 20, 80, 60, kRight, kUp, kBlack, 0, 0, 200, 100);
    return inkOf(image, kBlack);
  };
  Ink plain = draw(*face), thick = draw(*bold), leaning = draw(*oblique);
  EXPECT_GT(thick.count, plain.count + plain.count / 4);
  EXPECT_GT(bold->advance(U"l", 60), face->advance(U"l", 60));
  EXPECT_GT(leaning.x1 - leaning.x0, plain.x1 - plain.x0 + 8);
  EXPECT_NEAR(leaning.count, plain.count, plain.count / 10);
  EXPECT_EQ(oblique->advance(U"l", 60), face->advance(U"l", 60));
}

// ISO 8859-1 bytes and the same characters as Unicode set the same pixels.
TEST_F(FontTest, BytesAreLatin1Characters) {
  img::RgbImage a = blank(200, 100), b = blank(200, 100);
  face->draw(a, std::string("d\xE9j\xE0"), 10, 60, 30, kRight, kUp, kBlack, 0, 0, 200, 100);
  face->draw(b, std::u32string(U"d\u00E9j\u00E0"), 10, 60, 30, kRight, kUp, kBlack, 0, 0, 200, 100);
  EXPECT_EQ(a.rgb, b.rgb);
  EXPECT_GT(inkOf(a, kBlack).count, 100);
}

}  // namespace
