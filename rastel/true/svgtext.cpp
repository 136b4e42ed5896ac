#include "rastel/true/svgtext.h"

#include <cmath>
#include <cstdio>
#include <cstring>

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

/// ISO 8859-1 as UTF-8 with XML's five characters escaped; control characters, which XML
/// cannot hold, are left out.
std::string escaped(const std::string& text) {
  std::string out;
  for (char ch : text) {
    auto c = static_cast<unsigned char>(ch);
    if (c < 0x20 || (c >= 0x7F && c < 0xA0)) continue;
    switch (c) {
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
        if (c < 0x80) {
          out += static_cast<char>(c);
        } else {
          out += static_cast<char>(0xC0 | (c >> 6));
          out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
  }
  return out;
}

}  // namespace

void SvgText::add(cairo_t* cr, const Path& area, const SvgTextRun& run) {
  // The text's axes: x along the baseline, y down (against up), the origin at its start.
  std::string element =
      "<text transform=\"matrix(" + number(run.base.x) + " " + number(run.base.y) + " " +
      number(-run.up.x) + " " + number(-run.up.y) + " " + number(run.start.x) + " " +
      number(run.start.y) + ")\" x=\"0\" y=\"0\" font-family=\"" + escaped(run.family) +
      "\" font-size=\"" + number(run.size) + "\" fill=\"rgb(" + std::to_string(run.colour.r) + "," +
      std::to_string(run.colour.g) + "," + std::to_string(run.colour.b) +
      ")\" xml:space=\"preserve\">" + escaped(run.text) + "</text>";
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
