// The real rastel with option T writing its other kinds (-F png, svg, pdf) at the sizes
// option S asks for: SVG read back by rsvg-convert and by its text elements, PDF by pdfinfo,
// pdftoppm and pdftotext.
#include <gtest/gtest.h>

#include <regex>

#include "support/files.h"
#include "support/ppm.h"
#include "support/run.h"
#include "tests/rastel/rastelrun.h"
#include "truecgm.h"

namespace {

using namespace kt;

/// A red page with the text "Harbour", then a blue rectangle on white with "Lighthouse".
std::string twoPictures() {
  std::string text = el(515, w(30)) + el(404, pts({100, 300}) + w(1) + b(7) + "Harbour");
  std::string second = el(515, w(30)) + el(404, pts({100, 40}) + w(1) + b(10) + "Lighthouse");
  return metafile({el(522, w(1)) + el(523, b(2)) + el(411, pts({0, 0, 640, 480})) + text,
                   el(522, w(1)) + el(523, b(4)) + el(411, pts({100, 100, 200, 200})) + second});
}

/// The PPM of a PNG, SVG (rendered by rsvg-convert) or PDF page (rendered by pdftoppm).
Ppm rendered(const TempDir& dir, const std::string& file, int page = 1) {
  std::string path = dir / file;
  if (file.ends_with(".svg")) {
    RunResult r = run(
        {"/usr/bin/rsvg-convert", "-d", "72", "-p", "72", "-f", "png", "-o", dir / "r.png", path});
    if (r.exitCode != 0) return {};
    return netpbm("pngtopnm", dir / "r.png");
  }
  if (file.ends_with(".pdf")) {
    std::string n = std::to_string(page);
    RunResult r = run({"/usr/bin/pdftoppm", "-r", "72", "-f", n, "-l", n, path}, {});
    if (r.exitCode != 0) return {};
    return parsePpm(r.out);
  }
  return netpbm(file.ends_with(".png") ? "pngtopnm" : "pcxtoppm", path);
}

TEST(TrueKinds, FilesAndSizes) {
  struct Case {
    std::vector<std::string> options;
    std::vector<std::string> files;  ///< one a picture, or one for both (PDF)
    int width, height;               ///< of each picture, pixels or points
  };
  const Case cases[] = {
      {{"-T", "-F", "png"}, {"two.png", "two-2.png"}, 640, 480},
      {{"-f", "PNG", "-t", "-S", "1000"}, {"two.png", "two-2.png"}, 1000, 750},
      {{"-T", "-s", "320"}, {"two.pcx", "two-2.pcx"}, 320, 240},
      // Vector pictures take the part of the screen that the extent fills.
      {{"-F", "svg"}, {"two.svg", "two-2.svg"}, 640, 480},
      {{"-T", "-Z", "3", "-F", "svg"}, {"two.svg", "two-2.svg"}, 467, 350},
      {{"-F", "svg", "-S", "99999"}, {"two.svg", "two-2.svg"}, 16384, 12288},
      {{"-F", "pdf", "-S", "800"}, {"two.pdf"}, 800, 600},
  };
  for (const Case& c : cases) {
    TempDir dir;
    writeFile(dir / "two.cgm", twoPictures());
    std::vector<std::string> args = c.options;
    args.push_back("two.cgm");
    RunResult r = rastelIn(dir, args);
    std::string name = c.options[0] + " " + c.options[1] + " " + c.files[0];
    ASSERT_EQ(r.exitCode, 0) << name << r.out << r.err;
    for (const std::string& file : c.files) {
      std::string bytes = readFile(dir / file);
      if (file.ends_with(".svg")) {
        // A viewBox of the picture, its size in points.
        std::string size = "width=\"" + std::to_string(c.width) + "pt\" height=\"" +
                           std::to_string(c.height) + "pt\" viewBox=\"0 0 " +
                           std::to_string(c.width) + " " + std::to_string(c.height) + "\"";
        EXPECT_NE(bytes.find(size), std::string::npos) << name << " " << file;
        if (c.width > 1000) continue;  // not rendered at that size
      }
      if (file.ends_with(".pdf")) {
        RunResult info = run({"/usr/bin/pdfinfo", dir / file});
        EXPECT_NE(info.out.find("Pages:           2"), std::string::npos) << info.out;
        EXPECT_NE(info.out.find("Page size:       800 x 600 pts"), std::string::npos) << info.out;
        RunResult text = run({"/usr/bin/pdftotext", dir / file, "-"});
        EXPECT_NE(text.out.find("Harbour"), std::string::npos) << text.out;
        EXPECT_NE(text.out.find("Lighthouse"), std::string::npos) << text.out;
      }
      int page = file == c.files[0] ? 1 : 2;
      for (int n = page; n <= (file.ends_with(".pdf") ? 2 : page); ++n) {
        Ppm image = rendered(dir, file, n);
        ASSERT_EQ(image.width, c.width) << name << " " << file << " " << n;
        EXPECT_EQ(image.height, c.height) << name << " " << file;
        uint32_t corner = image.at(5, 5);
        EXPECT_EQ(corner, n == 1 ? 0xFF0000u : 0xFFFFFFu) << name << " " << file << " " << n;
        // The blue rectangle's middle: VDC (150, 150) of 640 × 480.
        if (n == 2) {
          EXPECT_EQ(image.at(150 * c.width / 640, (480 - 150) * c.height / 480), 0x0000FFu)
              << name << " " << file;
        }
      }
    }
  }
}

TEST(TrueKinds, SvgTextIsText) {
  // The first text lies outside the clip rectangle, so cairo drops its mark: the second
  // still gets its own element.
  std::string body = el(305, pts({0, 0, 640, 200})) + el(515, w(30)) +
                     el(404, pts({100, 300}) + w(1) + b(6) + "Hidden") + el(514, b(2)) +
                     el(404, pts({100, 100}) + w(1) + b(9) + "Shown & <") +
                     el(405, w(50) + w(50) + pts({300, 100}) + w(1) + b(4) + "Fit\xE9");
  TempDir dir;
  writeFile(dir / "t.cgm", metafile({body}));
  ASSERT_EQ(rastelIn(dir, {"-F", "svg", "t.cgm"}).exitCode, 0);
  std::string svg = readFile(dir / "t.svg");
  std::regex textElement(
      "<text [^>]*font-family=\"DejaVu Sans\"[^>]*fill=\"rgb\\(([0-9,]+)\\)\""
      "[^>]*>([^<]*)</text>");
  std::vector<std::pair<std::string, std::string>> texts;
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), textElement);
       it != std::sregex_iterator(); ++it) {
    texts.emplace_back((*it)[1], (*it)[2]);
  }
  ASSERT_EQ(texts.size(), 2u) << svg;
  EXPECT_EQ(texts[0].first, "255,0,0");
  EXPECT_EQ(texts[0].second, "Shown &amp; &lt;");
  EXPECT_EQ(texts[1].second, "Fit\xC3\xA9");
  // rsvg-convert sets the text: red ink where it starts.
  Ppm image = rendered(dir, "t.svg");
  ASSERT_EQ(image.width, 640);
  long red = 0;
  for (int y = 350; y < 380; ++y)
    for (int x = 100; x < 250; ++x) red += image.at(x, y) == 0xFF0000u;
  EXPECT_GT(red, 100);
}

TEST(TrueKinds, BadKindRefused) {
  TempDir dir;
  writeFile(dir / "one.cgm", metafile({""}));
  RunResult r = rastelIn(dir, {"-F", "gif", "one.cgm"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("-F takes png, svg or pdf, not \"gif\""), std::string::npos) << r.err;
  EXPECT_FALSE(exists(dir / "one.pcx"));
}

TEST(TrueKinds, PdfWriteFailure) {
  // A missing target folder: the message, no file, exit code 1.
  TempDir dir;
  writeFile(dir / "one.cgm", metafile({""}));
  for (const char* kind : {"pdf", "svg"}) {
    RunResult r = rastelIn(dir, {"-F", kind, "one.cgm", "missing/"});
    EXPECT_EQ(r.exitCode, 1) << kind;
    std::string message = std::string(" : error -2 writing ") + (kind[0] == 'p' ? "PDF" : "SVG");
    EXPECT_NE(r.out.find(message), std::string::npos) << r.out;
  }
}

}  // namespace
