#include "rastel/true/fontnames.h"

#include <cctype>
#include <string>
#include <vector>

namespace rastel::truecolour {

namespace {

/// A family as producers spell it (letters and digits, lower case) and as fontconfig knows
/// it. Longer spellings come before the shorter ones they begin with.
struct Family {
  const char* spelling;
  const char* family;
  Coding coding;
  const char32_t* covering;  ///< characters the face must have: the coding's own
};

constexpr const char32_t* kGreekLetters = U"\u03B1\u03C0";
constexpr const char32_t* kDingbatSigns = U"\u2701\u275E";

constexpr Family kFamilies[] = {
    {"timesnewroman", "Times New Roman", Coding::latin1, nullptr},
    {"times", "Times", Coding::latin1, nullptr},
    {"helveticanarrow", "Helvetica Narrow", Coding::latin1, nullptr},
    {"helvetica", "Helvetica", Coding::latin1, nullptr},
    {"arial", "Arial", Coding::latin1, nullptr},
    {"couriernew", "Courier New", Coding::latin1, nullptr},
    {"courier", "Courier", Coding::latin1, nullptr},
    {"newcenturyschlbk", "New Century Schoolbook", Coding::latin1, nullptr},
    {"newcenturyschoolbook", "New Century Schoolbook", Coding::latin1, nullptr},
    {"palatino", "Palatino", Coding::latin1, nullptr},
    {"bookman", "Bookman", Coding::latin1, nullptr},
    {"avantgarde", "AvantGarde", Coding::latin1, nullptr},
    {"zapfchancery", "ZapfChancery", Coding::latin1, nullptr},
    {"zapfdingbats", "ZapfDingbats", Coding::dingbats, kDingbatSigns},
    {"dingbats", "Dingbats", Coding::dingbats, kDingbatSigns},
    {"symbol", "Symbol", Coding::symbol, kGreekLetters},
};

/// The names of the device's own face.
constexpr const char* kOwnFace[] = {"", "default", "hardware"};

/// A word of a style and what it sets.
enum class Style { regular, bold, italic, oblique };
struct StyleWord {
  const char* word;
  Style style;
};
constexpr StyleWord kStyles[] = {
    {"roman", Style::regular},   {"regular", Style::regular}, {"normal", Style::regular},
    {"book", Style::regular},    {"medium", Style::regular},  {"light", Style::regular},
    {"plain", Style::regular},   {"bold", Style::bold},       {"demi", Style::bold},
    {"demibold", Style::bold},   {"semibold", Style::bold},   {"heavy", Style::bold},
    {"black", Style::bold},      {"italic", Style::italic},   {"kursiv", Style::italic},
    {"oblique", Style::oblique}, {"slanted", Style::oblique}, {"inclined", Style::oblique},
};

std::string lower(std::string_view text) {
  std::string s;
  for (char c : text) s += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

/// The words of a name: split at anything but letters and digits, and where a capital
/// follows a small letter ("BoldItalic").
std::vector<std::string> wordsOf(std::string_view name) {
  std::vector<std::string> words;
  std::string word;
  char last = 0;
  for (char c : name) {
    const auto u = static_cast<unsigned char>(c);
    bool split =
        !std::isalnum(u) || (std::isupper(u) && std::islower(static_cast<unsigned char>(last)));
    if (split && !word.empty()) {
      words.push_back(lower(word));
      word.clear();
    }
    if (std::isalnum(u)) word += c;
    last = c;
  }
  if (!word.empty()) words.push_back(lower(word));
  return words;
}

const StyleWord* styleOf(const std::string& word) {
  for (const StyleWord& s : kStyles) {
    if (word == s.word) return &s;
  }
  return nullptr;
}

void applyStyle(font::Request& request, Style style) {
  if (style == Style::bold) request.bold = true;
  if (style == Style::italic) request.slant = font::Slant::italic;
  if (style == Style::oblique) request.slant = font::Slant::oblique;
}

/// The style words of `rest` applied to the request; other words (sizes, widths) are left.
void applyStyles(font::Request& request, std::string_view rest) {
  for (const std::string& word : wordsOf(rest)) {
    if (const StyleWord* s = styleOf(word)) applyStyle(request, s->style);
  }
}

/// The letters and digits of `name`, lower case, and where each one stands in it.
struct Folded {
  std::string text;
  std::vector<size_t> at;
};

Folded folded(std::string_view name) {
  Folded f;
  for (size_t i = 0; i < name.size(); ++i) {
    const auto u = static_cast<unsigned char>(name[i]);
    if (!std::isalnum(u)) continue;
    f.text += static_cast<char>(std::tolower(u));
    f.at.push_back(i);
  }
  return f;
}

/// The Hershey stroke fonts of NCAR Graphics ("HERSHEY:COMPLEX_ITALIC") and gnuplot
/// ("Hershey/Simplex_Greek"): the single-stroke ones in the sans-serif face, the others in
/// the serif face; the Greek ones read the Latin letters as Greek, as Symbol does.
FontName hershey(std::string_view rest) {
  FontName name;
  name.request.family = "sans-serif";
  for (const std::string& word : wordsOf(rest)) {
    if (word == "complex" || word == "duplex" || word == "triplex" || word == "gothic" ||
        word == "script") {
      name.request.family = "serif";
    }
    if (word == "triplex") name.request.bold = true;
    if (word == "italic" || word == "script") name.request.slant = font::Slant::italic;
    if (word == "greek") {
      name.coding = Coding::symbol;
      name.request.covering = kGreekLetters;
    }
  }
  return name;
}

}  // namespace

std::optional<FontName> fontNameOf(std::string_view name) {
  Folded f = folded(name);
  for (const char* own : kOwnFace) {
    if (f.text == own) return std::nullopt;
  }
  constexpr std::string_view kHershey = "hershey";
  if (f.text.starts_with(kHershey) && f.text.size() > kHershey.size()) {
    return hershey(name.substr(f.at[kHershey.size()]));
  }
  FontName result;
  for (const Family& family : kFamilies) {
    std::string_view spelling = family.spelling;
    if (!f.text.starts_with(spelling)) continue;
    result.request.family = family.family;
    result.coding = family.coding;
    if (family.covering != nullptr) result.request.covering = family.covering;
    if (f.text.size() > spelling.size())
      applyStyles(result.request, name.substr(f.at[spelling.size()]));
    return result;
  }
  // A family of its own: the words before the trailing style words (and sizes).
  std::vector<std::string> words;
  std::string word;
  auto flush = [&]() {
    if (!word.empty()) words.push_back(word);
    word.clear();
  };
  for (char c : name) {
    if (c == '-' || c == '_' || c == ',' || c == '/' || c == ':' ||
        std::isspace(static_cast<unsigned char>(c))) {
      flush();
    } else {
      word += c;
    }
  }
  flush();
  auto onlyStyle = [](const std::string& w) {
    bool any = false;
    for (const std::string& part : wordsOf(w)) {
      bool digits = part.find_first_not_of("0123456789") == std::string::npos;
      if (styleOf(part) == nullptr && !digits) return false;
      any = true;
    }
    return any;
  };
  size_t familyWords = words.size();
  while (familyWords > 1 && onlyStyle(words[familyWords - 1])) --familyWords;
  for (size_t i = 0; i < words.size(); ++i) {
    if (i < familyWords) {
      if (!result.request.family.empty()) result.request.family += ' ';
      result.request.family += words[i];
    } else {
      applyStyles(result.request, words[i]);
    }
  }
  return result;
}

}  // namespace rastel::truecolour
