// The real rastel -T sets each text in the face its Font List name chooses, from binary and
// from clear-text metafiles, as the walk does in process; SVG and PDF keep the faces and the
// characters as text.
#include <gtest/gtest.h>

#include <regex>

#include "platform/font/faces.h"
#include "platform/font/font.h"
#include "rastel/true/fontnames.h"
#include "rastel/true/input.h"
#include "support/files.h"
#include "support/ppm.h"
#include "support/run.h"
#include "tests/rastel/rastelrun.h"
#include "truecgm.h"

namespace {

using namespace kt;
namespace tc = rastel::truecolour;

/// A string parameter.
std::string s(const std::string& text) { return b(static_cast<int>(text.size())) + text; }

/// The pictures the walk draws in process from `bytes` in any input encoding, with the
/// faces of Font List names when `faces` is given.
std::vector<img::RgbImage> inProcess(const std::string& bytes, const font::Face* face,
                                     font::FaceCache* faces) {
  std::vector<img::RgbImage> pictures;
  std::FILE* f = std::tmpfile();
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::rewind(f);
  std::string looksLike;
  std::FILE* in = tc::openDrawingInput(f, looksLike);
  EXPECT_NE(in, nullptr) << looksLike;
  if (in == nullptr) return pictures;
  tc::WalkSetup setup;
  setup.face = face;
  setup.faces = faces;
  setup.save = [&](const img::RgbImage& image, int) {
    pictures.push_back(image);
    return true;
  };
  tc::drawMetafile(in, setup);
  std::fclose(in);
  return pictures;
}

/// True when rows [y0, y1) of the two pictures, 480 rows of `width`, hold the same pixels.
bool sameRows(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int width, int y0,
              int y1) {
  EXPECT_TRUE(y0 >= 0 && y0 < y1 && y1 <= 480 && a.size() == b.size()) << y0 << " " << y1;
  if (!(y0 >= 0 && y0 < y1 && y1 <= 480 && a.size() == b.size())) return false;
  const auto from = static_cast<long>(y0) * width * 3, to = static_cast<long>(y1) * width * 3;
  return std::equal(a.begin() + from, a.begin() + to, b.begin() + from);
}

class FontsE2e : public testing::Test {
 protected:
  void SetUp() override {
    sans = font::Face::find();
    ASSERT_NE(sans, nullptr);
  }
  /// rastel -T -P on `bytes`, the PNG of its first picture.
  Ppm rastelPng(const std::string& bytes) {
    TempDir dir;
    writeFile(dir / "f.cgm", bytes);
    RunResult r = rastelIn(dir, {"-T", "-P", "f.cgm"});
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
    return netpbm("pngtopnm", dir / "f.png");
  }
  std::unique_ptr<font::Face> sans;
  font::FaceCache faces;
};

// Three texts in Times-Roman, Courier and Symbol: each band of the picture differs from the
// same text in the face of no Font List, and the whole is what the walk draws in process.
TEST_F(FontsE2e, BinaryFontList) {
  std::string list = el(113, s("Times-Roman") + s("Courier") + s("Symbol"));
  std::string body = el(515, w(60));
  for (int index : {1, 2, 3}) {
    body += el(510, w(index)) + el(404, pts({40, 440 - 130 * index}) + w(1) + s("abgdp"));
  }
  const std::string bytes = metafile({body}, list);
  Ppm png = rastelPng(bytes);
  ASSERT_EQ(png.width, 640);
  ASSERT_EQ(png.height, 480);
  std::vector<img::RgbImage> expected = inProcess(bytes, sans.get(), &faces);
  ASSERT_EQ(expected.size(), 1u);
  EXPECT_EQ(png.rgb, expected[0].rgb);
  std::vector<img::RgbImage> plain = inProcess(metafile({body}), sans.get(), nullptr);
  ASSERT_EQ(plain.size(), 1u);
  for (int index : {1, 2, 3}) {
    int baseline = 480 - (440 - 130 * index);
    EXPECT_FALSE(sameRows(png.rgb, plain[0].rgb, 640, baseline - 70, baseline + 25)) << index;
  }
}

// fig2dev writes its Font List in clear text: the Times and Symbol texts of a figure are set
// in their faces, not the face of no Font List.
TEST_F(FontsE2e, Fig2devClearText) {
  TempDir dir;
  writeFile(dir / "t.fig",
            "#FIG 3.2\nLandscape\nCenter\nInches\nLetter\n100.00\nSingle\n-2\n1200 2\n"
            "4 0 0 50 -1 0 24 0.0000 4 255 1200 1200 1200 Times text\\001\n"
            "4 0 0 50 -1 32 24 0.0000 4 255 1200 1200 2400 abgdp\\001\n");
  ASSERT_TRUE(exists("/usr/bin/fig2dev")) << "install fig2dev (scripts/packages.txt)";
  RunResult made = run({"/usr/bin/fig2dev", "-L", "cgm", dir / "t.fig", dir / "t.cgm"});
  ASSERT_EQ(made.exitCode, 0) << made.err;
  const std::string clear = readFile(dir / "t.cgm");
  ASSERT_NE(clear.find("fontlist"), std::string::npos);
  RunResult r = rastelIn(dir, {"-T", "-P", "t.cgm"});
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  Ppm png = netpbm("pngtopnm", dir / "t.png");
  std::vector<img::RgbImage> expected = inProcess(clear, sans.get(), &faces);
  std::vector<img::RgbImage> plain = inProcess(clear, sans.get(), nullptr);
  ASSERT_EQ(expected.size(), 1u);
  ASSERT_EQ(plain.size(), 1u);
  EXPECT_EQ(png.rgb, expected[0].rgb);
  EXPECT_NE(png.rgb, plain[0].rgb);
}

// SVG text elements name the family of the face each Font List name chose, its weight and
// slant, and hold the characters the bytes mean; PDF text is found as text, Symbol's
// "abgdp" as the Greek letters.
TEST_F(FontsE2e, SvgAndPdfKeepFacesAndCharacters) {
  const char* names[] = {"Times-Bold", "Symbol", "Courier-Oblique"};
  std::string list, body = el(515, w(40));
  for (int index : {1, 2, 3}) {
    list += s(names[index - 1]);
    const std::string text = index == 2 ? "abgdp" : index == 1 ? "Bold & <" : "Lean";
    body += el(510, w(index)) + el(404, pts({40, 440 - 130 * index}) + w(1) + s(text));
  }
  TempDir dir;
  writeFile(dir / "f.cgm", metafile({body}, el(113, list)));
  ASSERT_EQ(rastelIn(dir, {"-F", "svg", "f.cgm"}).exitCode, 0);
  const std::string svg = readFile(dir / "f.svg");
  std::regex textElement(
      "<text [^>]*font-family=\"([^\"]*)\"( font-weight=\"bold\")?"
      "( font-style=\"italic\")?[^>]*>([^<]*)</text>");
  struct Seen {
    std::string family;
    bool bold, italic;
    std::string text;
  };
  std::vector<Seen> seen;
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), textElement);
       it != std::sregex_iterator(); ++it) {
    seen.push_back({(*it)[1], (*it)[2].matched, (*it)[3].matched, (*it)[4]});
  }
  ASSERT_EQ(seen.size(), 3u) << svg;
  const Seen expected[] = {{"", true, false, "Bold &amp; &lt;"},
                           {"", false, false, "\u03B1\u03B2\u03B3\u03B4\u03C0"},
                           {"", false, true, "Lean"}};
  for (size_t n = 0; n < 3; ++n) {
    const font::Face* face = faces.face(tc::fontNameOf(names[n])->request);
    ASSERT_NE(face, nullptr) << names[n];
    EXPECT_EQ(seen[n].family, face->family()) << names[n];
    EXPECT_NE(seen[n].family, sans->family()) << names[n];
    EXPECT_EQ(seen[n].bold, expected[n].bold) << names[n];
    EXPECT_EQ(seen[n].italic, expected[n].italic) << names[n];
    EXPECT_EQ(seen[n].text, expected[n].text) << names[n];
  }

  ASSERT_EQ(rastelIn(dir, {"-F", "pdf", "f.cgm"}).exitCode, 0);
  RunResult text = run({"/usr/bin/pdftotext", dir / "f.pdf", "-"});
  ASSERT_EQ(text.exitCode, 0) << text.err;
  for (const char* found : {"Bold & <", "\u03B1\u03B2\u03B3\u03B4\u03C0", "Lean"}) {
    EXPECT_NE(text.out.find(found), std::string::npos) << found << "\n" << text.out;
  }
  RunResult fonts = run({"/usr/bin/pdffonts", dir / "f.pdf"});
  EXPECT_EQ(fonts.out.find("DejaVu"), std::string::npos) << fonts.out;
}

}  // namespace
