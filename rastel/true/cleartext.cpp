/*
 * Translates a clear text metafile into the binary encoding, so that the binary reader can take
 * both. next() reads a keyword, element() encodes the parameters by the keyword's table row, and
 * emit() puts the element header in front and pads. The modes that elements set decide how later
 * parameters are encoded, so elements must be translated in stream order. Each picture starts from
 * the default modes, and elements of the defaults block are collected and written as one element
 * when it ends.
 */
#include "rastel/true/cleartext.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "formats/encoding.h"
#include "rastel/true/element.h"

namespace rastel::truecolour {

namespace {

using Kind = ClearText::Kind;
using Token = ClearText::Token;

/// How an element's parameters are encoded: one letter a parameter, a '*' before the ones
/// that repeat to the element's end. S string, E enumeration (from the element's lists, in
/// the order of the letters), I integer, X index, C colour index, D direct colour, O colour
/// (index or direct by the colour mode), R real, V VDC, P point, L, M, G line width, marker
/// size, edge width (VDC when their mode is abstract, else real).
struct ClearElement {
  const char* keyword;  ///< upper case, without '_' and '$'
  int code;             ///< the binary element code
  const char* params;
  // The first list serves the first E of the parameters and the second list the second E; a row
  // with a third E would read past the array.
  const char* enums[2];  ///< the keywords of each enumeration, '|' between synonyms
};

// A keyword's place in its list is the value written, so the order must be that of the binary
// encoding; synonyms share a place, as ABS and ABSTRACT are both 0.
constexpr const char* kOnOff = "OFF ON";
constexpr const char* kWidthModes = "ABS|ABSTRACT SCALED FRACTIONAL MM";
constexpr const char* kFinal = "NOTFINAL FINAL";
constexpr const char* kClose = "PIE CHORD";

constexpr ClearElement kElements[] = {
    {"BEGMF", 1, "S", {}},
    {"ENDMF", 2, "", {}},
    {"BEGPIC", 3, "S", {}},
    {"BEGPICBODY", 4, "", {}},
    {"ENDPIC", 5, "", {}},
    {"BEGFIGURE", 8, "", {}},
    {"ENDFIGURE", 9, "", {}},
    {"NEWREGION", 310, "", {}},
    {"MFVERSION", 101, "I", {}},
    {"MFDESC", 102, "S", {}},
    {"VDCTYPE", 103, "E", {"INTEGER REAL"}},
    {"MAXCOLRINDEX", 109, "C", {}},
    {"COLRVALUEEXT", 110, "DD", {}},
    {"FONTLIST", 113, "*S", {}},
    {"CHARSETLIST", 114, "*ES", {"STD94 STD96 STD94MULTIBYTE STD96MULTIBYTE COMPLETECODE"}},
    {"CHARCODING", 115, "E", {"BASIC7BIT BASIC8BIT EXTD7BIT EXTD8BIT"}},
    {"COLRMODE", 202, "E", {"INDEXED DIRECT"}},
    {"LINEWIDTHMODE", 203, "E", {kWidthModes}},
    {"MARKERSIZEMODE", 204, "E", {kWidthModes}},
    {"EDGEWIDTHMODE", 205, "E", {kWidthModes}},
    {"VDCEXT", 206, "PP", {}},
    {"BACKCOLR", 207, "D", {}},
    {"LINEEDGETYPEDEF", 217, "XV*I", {}},
    {"CLIPRECT", 305, "PP", {}},
    {"CLIP", 306, "E", {kOnOff}},
    {"MITRELIMIT", 319, "R", {}},
    {"LINE", 401, "*P", {}},
    {"DISJTLINE", 402, "*P", {}},
    {"MARKER", 403, "*P", {}},
    {"TEXT", 404, "PES", {kFinal}},
    {"RESTRTEXT", 405, "VVPES", {kFinal}},
    {"APNDTEXT", 406, "ES", {kFinal}},
    {"POLYGON", 407, "*P", {}},
    {"POLYGONSET", 408, "*PE", {"INVIS VIS CLOSEINVIS CLOSEVIS"}},
    {"RECT", 411, "PP", {}},
    {"CIRCLE", 412, "PV", {}},
    {"ARC3PT", 413, "PPP", {}},
    {"ARC3PTCLOSE", 414, "PPPE", {kClose}},
    {"ARCCTR", 415, "PVVVVV", {}},
    {"ARCCTRCLOSE", 416, "PVVVVVE", {kClose}},
    {"ELLIPSE", 417, "PPP", {}},
    {"ELLIPARC", 418, "PPPVVVV", {}},
    {"ELLIPARCCLOSE", 419, "PPPVVVVE", {kClose}},
    {"ARCCTRREV", 420, "PVVVVV", {}},
    {"POLYBEZIER", 426, "X*P", {}},
    {"LINEINDEX", 501, "X", {}},
    {"LINETYPE", 502, "X", {}},
    {"LINEWIDTH", 503, "L", {}},
    {"LINECOLR", 504, "O", {}},
    {"MARKERINDEX", 505, "X", {}},
    {"MARKERTYPE", 506, "X", {}},
    {"MARKERSIZE", 507, "M", {}},
    {"MARKERCOLR", 508, "O", {}},
    {"TEXTINDEX", 509, "X", {}},
    {"TEXTFONTINDEX", 510, "X", {}},
    {"TEXTPREC", 511, "E", {"STRING CHAR STROKE"}},
    {"CHAREXPAN", 512, "R", {}},
    {"CHARSPACE", 513, "R", {}},
    {"TEXTCOLR", 514, "O", {}},
    {"CHARHEIGHT", 515, "V", {}},
    {"CHARORI", 516, "VVVV", {}},
    {"TEXTPATH", 517, "E", {"RIGHT LEFT UP DOWN"}},
    {"TEXTALIGN",
     518,
     "EERR",
     {"NORMHORIZ LEFT CTR|CENTRE|CENTER RIGHT CONTHORIZ",
      "NORMVERT TOP CAP HALF BASE BOTTOM CONTVERT"}},
    {"CHARSETINDEX", 519, "X", {}},
    {"ALTCHARSETINDEX", 520, "X", {}},
    {"FILLINDEX", 521, "X", {}},
    {"INTSTYLE", 522, "E", {"HOLLOW SOLID PAT HATCH EMPTY GEOPAT INTERP"}},
    {"FILLCOLR", 523, "O", {}},
    {"HATCHINDEX", 524, "X", {}},
    {"PATINDEX", 525, "X", {}},
    {"EDGEINDEX", 526, "X", {}},
    {"EDGETYPE", 527, "X", {}},
    {"EDGEWIDTH", 528, "G", {}},
    {"EDGECOLR", 529, "O", {}},
    {"EDGEVIS", 530, "E", {kOnOff}},
    {"COLRTABLE", 534, "C*D", {}},
    {"LINECAP", 537, "XX", {}},
    {"LINEJOIN", 538, "X", {}},
    {"RESTRTEXTTYPE", 542, "X", {}},
    {"EDGECAP", 544, "XX", {}},
    {"EDGEJOIN", 545, "X", {}},
};

constexpr long kDefaultColourMax = 255;

/// The precisions the binary stream declares after Begin Metafile: Real Precision and VDC
/// Real Precision IEEE 64 bits (form 0, exponent 12, fraction 52), VDC Integer Precision 32,
/// Colour Precision and Colour Index Precision 16.
struct Declared {
  int code;
  int words[3];
  int count;
};
// These must agree with what Bytes and element() write: 8 bytes a real, 4 an integer VDC, 2 a
// colour component or index. Changing one side alone makes the reader misread the parameters that
// follow.
constexpr Declared kDeclared[] = {
    {105, {0, 12, 52}, 3}, {302, {0, 12, 52}, 3}, {301, {32}, 1}, {107, {16}, 1}, {108, {16}, 1},
};

/// Keywords compare in upper case without '_' and '$'.
std::string normalised(const std::string& word) {
  std::string s;
  for (char c : word) {
    if (c == '_' || c == '$') continue;
    s += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return s;
}

const ClearElement* findElement(const std::string& keyword) {
  for (const ClearElement& e : kElements) {
    if (keyword == e.keyword) return &e;
  }
  return nullptr;
}

/// The value of `word` in the enumeration `list`, or -1.
int enumValue(const char* list, const std::string& word) {
  int value = 0;
  const char* at = list;
  while (*at != '\0') {
    // Whole words are compared, so ABS does not match ABSTRACT. For RIGHT in the horizontal
    // alignments, NORMHORIZ is 0, LEFT 1, the three spellings of centre 2, and RIGHT 3: only a
    // space raises the value.
    size_t length = std::strcspn(at, " |");
    if (word.size() == length && word.compare(0, length, at, length) == 0) return value;
    at += length;
    if (*at == ' ') ++value;
    if (*at != '\0') ++at;
  }
  return -1;
}

/// A number of clear text: decimal, real with an exponent, or based (16#FF).
double numberOf(const std::string& text) {
  size_t hash = text.find('#');
  if (hash != std::string::npos) {
    // For 16#FF the conversion to int stops at the '#' and gives base 16, and the digits after it
    // give 255. A base outside 2 to 16 makes the number 0.
    int base = std::atoi(text.c_str());
    if (base < 2 || base > 16) return 0;
    return static_cast<double>(std::strtoll(text.c_str() + hash + 1, nullptr, base));
  }
  double value = std::strtod(text.c_str(), nullptr);
  return std::isfinite(value) ? value : 0;
}

long clampedInt(double value, long low, long high) {
  // The bounds are tested before rounding, so lround only sees values that fit; the negated test
  // sends NaN to the low bound. For 0 to 65535, 70000 gives 65535 and 2.5 gives 3.
  if (!(value > static_cast<double>(low))) return low;
  if (value >= static_cast<double>(high)) return high;
  return std::lround(value);
}

/// Parameter bytes under construction, bounded by the largest element the reader takes.
struct Bytes {
  std::vector<uint8_t>& out;
  // Tells element() to stop encoding. The vector is then one byte over the limit, by which emit()
  // knows the element is too large; further calls of put() leave that size as it is.
  bool full = false;
  void put(uint64_t value, int bytes) {
    if (out.size() + static_cast<size_t>(bytes) > kMaxElementBytes) {
      out.resize(kMaxElementBytes + 1);  // more than the reader takes: refused
      full = true;
      return;
    }
    // The most significant byte goes first, as the binary encoding requires: 0x1234 is written as
    // 12 34.
    for (int k = bytes - 1; k >= 0; --k) out.push_back(static_cast<uint8_t>(value >> (8 * k)));
  }
  void word(long value) { put(static_cast<uint16_t>(value), 2); }
  void real(double value) { put(std::bit_cast<uint64_t>(value), 8); }
  void string(const std::string& text) {
    // The long form keeps the top bit of its 16-bit length as a continuation flag, hence the cut
    // at 0x7FFF. A text of 300 characters is preceded by FF 01 2C.
    size_t length = std::min<size_t>(text.size(), 0x7FFF);
    if (length < 255) {
      put(length, 1);
    } else {
      put(255, 1);
      put(length, 2);
    }
    for (size_t k = 0; k < length; ++k) put(static_cast<uint8_t>(text[k]), 1);
  }
};

}  // namespace

bool looksLikeClearText(std::span<const uint8_t> start) {
  size_t at = 0;
  for (;;) {
    while (at < start.size() && std::isspace(start[at])) ++at;
    if (at < start.size() && start[at] == '%') {
      ++at;
      while (at < start.size() && start[at] != '%') ++at;
      // This can step past the end when a comment is not closed, so the tests that follow check
      // the position before they read.
      ++at;
      continue;
    }
    break;
  }
  std::string word;
  while (at < start.size() && word.size() < 16 &&
         (std::isalnum(start[at]) || start[at] == '_' || start[at] == '$')) {
    word += static_cast<char>(start[at++]);
  }
  // The word is collected up to 16 characters only; one that goes on beyond them cannot be the
  // keyword.
  if (at < start.size() && std::isalnum(start[at])) return false;
  return normalised(word) == "BEGMF";
}

int ClearText::skipBlanks() {
  for (;;) {
    int c = std::getc(in_);
    if (c == '%') {
      do c = std::getc(in_);
      while (c != '%' && c != EOF);
      continue;
    }
    // Commas and parentheses count as blanks, so "(1,2)" and "1 2" give the same tokens.
    if (c == EOF || !(std::isspace(c) || c == ',' || c == '(' || c == ')')) return c;
  }
}

ClearText::Token ClearText::token() {
  Token t;
  int c = skipBlanks();
  // The loops that skip to a terminator also stop at Kind::Eof, so they rely on a fresh Token
  // being of that kind.
  if (c == EOF) return t;
  if (c == ';' || c == '/') {
    t.kind = Kind::End;
    return t;
  }
  if (c == '\'' || c == '"') {
    t.kind = Kind::String;
    const int quote = c;
    for (;;) {
      c = std::getc(in_);
      if (c == EOF) break;
      if (c == quote) {
        // A doubled quote stands for one: 'it''s' gives it's. Any other character belongs to the
        // next token and is put back.
        int after = std::getc(in_);
        if (after != quote) {
          if (after != EOF) std::ungetc(after, in_);
          break;
        }
      }
      if (t.text.size() < 0x7FFF) t.text += static_cast<char>(c);
    }
    return t;
  }
  bool number = std::isdigit(c) || c == '+' || c == '-' || c == '.';
  t.kind = number ? Kind::Number : Kind::Word;
  for (;;) {
    // The first character is stored untested, so even one that fits no token is consumed and the
    // reading always moves on.
    if (t.text.size() < 256) t.text += static_cast<char>(c);
    c = std::getc(in_);
    if (c == EOF) break;
    bool part = number ? (std::isalnum(c) || c == '.' || c == '#' || c == '+' || c == '-')
                       : (std::isalnum(c) || c == '_' || c == '$');
    // A sign continues a number only after an exponent's E: 1e-5 is one token, while 10-5 is read
    // as 10 and -5.
    if (number && (c == '+' || c == '-')) {
      char last = static_cast<char>(std::toupper(static_cast<unsigned char>(t.text.back())));
      part = last == 'E';
    }
    if (!part) {
      std::ungetc(c, in_);
      break;
    }
  }
  return t;
}

bool ClearText::element(const Token& name, std::vector<uint8_t>& params, int& code) {
  const ClearElement* e = findElement(normalised(name.text));
  Token t = token();
  auto skipRest = [&]() {
    while (t.kind != Kind::End && t.kind != Kind::Eof) t = token();
  };
  if (e == nullptr) {
    skipRest();
    return false;
  }
  code = e->code;
  Bytes bytes{params};
  auto number = [&]() {
    double value = t.kind == Kind::Number ? numberOf(t.text) : 0;
    if (t.kind != Kind::End && t.kind != Kind::Eof) t = token();
    return value;
  };
  auto vdc = [&]() {
    double value = number();
    if (modes_.vdcReal) {
      bytes.real(value);
    } else {
      bytes.put(static_cast<uint32_t>(clampedInt(value, INT32_MIN, INT32_MAX)), 4);
    }
  };
  auto direct = [&]() {
    for (int k = 0; k < 3; ++k) bytes.word(clampedInt(number(), 0, 0xFFFF));
  };
  const char* repeat = std::strchr(e->params, '*');
  const char* at = e->params;
  bool any = true;
  while (t.kind != Kind::End && t.kind != Kind::Eof && !bytes.full) {
    if (*at == '*') ++at;
    if (*at == '\0') {
      if (repeat == nullptr || !any) break;
      at = repeat + 1;
      any = false;
      continue;
    }
    any = true;
    char type = *at++;
    switch (type) {
      case 'S':
        bytes.string(t.text);
        t = token();
        break;
      case 'E': {
        int which = 0;
        // `at` is already past the current letter, so only the E letters before it are counted.
        // The second E of "EERR" finds one and uses the second list.
        for (const char* p = e->params; p < at - 1; ++p) which += *p == 'E';
        int value = 0;
        if (t.kind == Kind::Word && e->enums[which] != nullptr) {
          // An unknown keyword takes the value 0, the first of its list.
          value = std::max(enumValue(e->enums[which], normalised(t.text)), 0);
          t = token();
        } else {
          value = static_cast<int>(clampedInt(number(), INT16_MIN, INT16_MAX));
        }
        bytes.word(value);
        break;
      }
      case 'I':
      case 'X':
        bytes.word(clampedInt(number(), INT16_MIN, INT16_MAX));
        break;
      case 'C':
        bytes.word(clampedInt(number(), 0, 0xFFFF));
        break;
      case 'D':
        direct();
        break;
      case 'O':
        if (modes_.direct) {
          direct();
        } else {
          bytes.word(clampedInt(number(), 0, 0xFFFF));
        }
        break;
      case 'R':
        bytes.real(number());
        break;
      case 'P':
        vdc();
        vdc();
        break;
      case 'V':
        vdc();
        break;
      default: {
        bool absolute = type == 'L'   ? modes_.lineAbsolute
                        : type == 'M' ? modes_.markerAbsolute
                                      : modes_.edgeAbsolute;
        if (absolute) {
          vdc();
        } else {
          bytes.real(number());
        }
      }
    }
  }
  skipRest();
  return true;
}

void ClearText::emit(int code, std::span<const uint8_t> params, std::vector<uint8_t>& out) {
  // Inside the defaults block the element goes, header and all, into the body that is written when
  // the block ends.
  std::vector<uint8_t>& to = inDefaults_ ? defaultsBody_ : out;
  auto word = [&](int value) {
    to.push_back(static_cast<uint8_t>(value >> 8));
    to.push_back(static_cast<uint8_t>(value));
  };
  // The header word holds lengths up to 30 itself; 31 announces the long form. The padding byte is
  // not counted: 3 parameter bytes are announced as 3 and take 4.
  if (params.size() < 31) {
    word(cgm::makeHeaderWord(code, static_cast<int>(params.size())));
    to.insert(to.end(), params.begin(), params.end());
    if (params.size() % 2 == 1) to.push_back(0);
    return;
  }
  word(cgm::makeHeaderWord(code, 31));
  // Partitions of an even length each. A list longer than the reader takes is cut there and
  // one more partition is announced, which makes the reader refuse the element.
  const bool tooLarge = params.size() > kMaxElementBytes;
  const size_t total = tooLarge ? kMaxElementBytes : params.size();
  size_t at = 0;
  for (;;) {
    // 0x7FFE is the largest even length that leaves the top bit free for the partition flag. If
    // the limit admits 40000 bytes, they go out as 32766 with the flag and 7234 without it.
    size_t take = std::min<size_t>(total - at, 0x7FFE);
    bool more = at + take < total || tooLarge;
    word(static_cast<int>(take) | (more ? cgm::kPartitionFlag : 0));
    to.insert(to.end(), params.begin() + static_cast<long>(at),
              params.begin() + static_cast<long>(at + take));
    if (take % 2 == 1) to.push_back(0);
    at += take;
    if (at < total) continue;
    if (tooLarge) word(0x7FFF);
    return;
  }
}

// Appends the next translated element to `out`; Begin Metafile brings its declarations along. An
// element inside the defaults block returns true with `out` unchanged, so only false means the
// end.
bool ClearText::next(std::vector<uint8_t>& out) {
  while (!ended_) {
    Token name = token();
    if (name.kind == Kind::Eof) {
      ended_ = true;
      break;
    }
    if (name.kind != Kind::Word) {
      while (name.kind != Kind::End && name.kind != Kind::Eof) name = token();
      continue;
    }
    const std::string keyword = normalised(name.text);
    std::vector<uint8_t> params;
    Bytes bytes{params};
    if (keyword == "BEGMFDEFAULTS" || keyword == "ENDMFDEFAULTS") {
      Token t = token();
      while (t.kind != Kind::End && t.kind != Kind::Eof) t = token();
      bool ending = keyword == "ENDMFDEFAULTS" && inDefaults_;
      // Cleared before the call of emit() below, which would otherwise append the collected body
      // to itself in place of `out`.
      inDefaults_ = keyword == "BEGMFDEFAULTS";
      if (ending) {
        emit(112, defaultsBody_, out);
        defaultsBody_.clear();
        // Modes set within the block become the ones each later picture starts from.
        defaults_ = modes_;
        return true;
      }
      continue;
    }
    if (keyword == "COLRPREC") {
      Token t = token();
      long top = t.kind == Kind::Number ? clampedInt(numberOf(t.text), 1, 0xFFFF) : 0xFFFF;
      while (t.kind != Kind::End && t.kind != Kind::Eof) t = token();
      // An extent given explicitly takes precedence. Otherwise COLRPREC 255 is written as an
      // extent with minima 0 0 0 and maxima 255 255 255.
      if (extentSeen_) continue;
      for (int k = 0; k < 6; ++k) bytes.word(k < 3 ? 0 : top);
      emit(cgm::kColourValueExtent, params, out);
      return true;
    }
    int code = 0;
    if (!element(name, params, code)) continue;
    // The modes change only after the element itself is encoded. They are read from the bytes just
    // written, where an enumeration is one word with its low byte second.
    switch (code) {
      case 103:
        modes_.vdcReal = params.size() >= 2 && params[1] == 1;
        break;
      case 110:
        extentSeen_ = true;
        break;
      case 202:
        modes_.direct = params.size() >= 2 && params[1] == 1;
        break;
      case 203:
        modes_.lineAbsolute = params.size() >= 2 && params[0] == 0 && params[1] == 0;
        break;
      case 204:
        modes_.markerAbsolute = params.size() >= 2 && params[0] == 0 && params[1] == 0;
        break;
      case 205:
        modes_.edgeAbsolute = params.size() >= 2 && params[0] == 0 && params[1] == 0;
        break;
      case cgm::kBeginPicture:
        // Drops modes set in an earlier picture, so they cannot alter how this one's numbers are
        // encoded.
        modes_ = defaults_;
        inPicture_ = true;
        break;
      case 5:
        inPicture_ = false;
        modes_ = defaults_;
        break;
      default:
        break;
    }
    // Modes set outside pictures, such as the VDC type in the metafile's description, become
    // defaults at once; those in the defaults block wait for its end.
    if (!inPicture_ && !inDefaults_ && code != 5) defaults_ = modes_;
    emit(code, params, out);
    // The declarations must come before the first element whose numbers depend on them. Colours
    // are declared to run from 0 to 255 until the metafile gives a range of its own.
    if (code == cgm::kBeginMetafile) {
      for (const Declared& d : kDeclared) {
        std::vector<uint8_t> words;
        Bytes declared{words};
        for (int k = 0; k < d.count; ++k) declared.word(d.words[k]);
        emit(d.code, words, out);
      }
      std::vector<uint8_t> extent;
      Bytes range{extent};
      for (int k = 0; k < 6; ++k) range.word(k < 3 ? 0 : kDefaultColourMax);
      emit(cgm::kColourValueExtent, extent, out);
    }
    return true;
  }
  return false;
}

}  // namespace rastel::truecolour
