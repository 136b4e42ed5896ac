#include "rastel/true/svgtext.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "rastel/true/charsets.h"

namespace rastel::truecolour {

namespace {

/// The marks' opacity and blue: drawing otherwise is always opaque. Red and green hold the
/// text's number (thousands in green), so a mark that cairo left out, as wholly clipped,
/// leaves out only its own text.
constexpr double kMarkBlue = 0.789, kMarkAlpha = 0.5;
constexpr size_t kMaxMarks = 1000 * 1000;
/// How cairo's SVG surface writes the marks' blue and opacity, after red and green.
constexpr const char* kMarkStyle = ",78.9%);fill-opacity:0.5;";
constexpr const char* kFillStart = "fill:rgb(";

std::string number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", v);
  return text;
}

/// The characters as UTF-8 with XML's five characters escaped; those XML cannot hold
/// (control characters, surrogates, U+FFFE and U+FFFF) are left out.
std::string escaped(std::u32string_view text) {
  std::u32string kept;
  for (char32_t c : text) {
    if (c < 0x20 || (c >= 0x7F && c < 0xA0) || (c >= 0xD800 && c < 0xE000) || c == 0xFFFE ||
        c == 0xFFFF || c > 0x10FFFF) {
      continue;
    }
    kept += c;
  }
  std::string out;
  for (char ch : utf8Of(kept)) {
    switch (ch) {
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '&':
        out += "&amp;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&apos;";
        break;
      default:
        out += ch;
    }
  }
  return out;
}

/// A family name's bytes as characters: FreeType gives them as the font file holds them,
/// ASCII in practice.
std::u32string familyChars(const std::string& family) {
  std::u32string chars;
  for (char c : family) chars += static_cast<char32_t>(static_cast<unsigned char>(c));
  return chars;
}

}  // namespace

void SvgText::add(cairo_t* cr, const Path& area, const SvgTextRun& run) {
  // The text's axes: x along the baseline, y down (against up), the origin at its start.
  std::string element =
      "<text transform=\"matrix(" + number(run.base.x) + " " + number(run.base.y) + " " +
      number(-run.up.x) + " " + number(-run.up.y) + " " + number(run.start.x) + " " +
      number(run.start.y) + ")\" x=\"0\" y=\"0\" font-family=\"" +
      escaped(familyChars(run.family)) + "\"" + (run.bold ? " font-weight=\"bold\"" : "") +
      (run.italic ? " font-style=\"italic\"" : "") + " font-size=\"" + number(run.size) +
      "\" fill=\"rgb(" + std::to_string(run.colour.r) + "," + std::to_string(run.colour.g) + "," +
      std::to_string(run.colour.b) + ")\" xml:space=\"preserve\">" + escaped(run.text) + "</text>";
  if (elements_.size() >= kMaxMarks) return;
  size_t n = elements_.size();
  cairo_save(cr);
  cairo_set_source_rgba(cr, static_cast<double>(n % 1000) / 1000,
                        static_cast<double>(n / 1000) / 1000, kMarkBlue, kMarkAlpha);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  setPath(cr, area, Emit{true});
  cairo_fill(cr);
  cairo_restore(cr);
  elements_.push_back(std::move(element));
}

std::string SvgText::place(const std::string& document) const {
  std::string out;
  out.reserve(document.size());
  size_t at = 0;
  for (;;) {
    size_t mark = document.find(kMarkStyle, at);
    if (mark == std::string::npos) break;
    size_t open = document.rfind("<path", mark), close = document.find("/>", mark);
    size_t fill = document.rfind(kFillStart, mark);
    if (open == std::string::npos || open < at || close == std::string::npos ||
        fill == std::string::npos || fill < open) {
      break;
    }
    double red = 0, green = 0;
    std::sscanf(document.c_str() + fill + std::strlen(kFillStart), "%lf%%,%lf", &red, &green);
    auto n = static_cast<size_t>(std::lround(red * 10) + 1000 * std::lround(green * 10));
    out.append(document, at, open - at);
    if (n < elements_.size()) out += elements_[n];
    at = close + 2;
  }
  out.append(document, at, std::string::npos);
  return out;
}

}  // namespace rastel::truecolour
