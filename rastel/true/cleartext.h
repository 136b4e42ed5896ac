// Clear-text metafiles (ISO 8632-4) turned into binary elements, one element at a time, so
// that they are drawn by the binary reader. The binary stream declares its own precisions
// after Begin Metafile (16-bit integers, indexes and colours, 32-bit integer VDC, IEEE 64-bit
// reals) and a Colour Value Extent of the clear text's Colour Precision, so numbers pass
// through unchanged; the clear text's own precision elements give ranges of numbers and are
// not passed on.
#pragma once

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

namespace rastel::truecolour {

/// True when `start`, the first bytes of a file, begins with the keyword BEGMF (in any case,
/// after blanks and comments).
bool looksLikeClearText(std::span<const uint8_t> start);

/// The modes that decide how a parameter is encoded, as a picture starts with them.
struct ClearModes {
  bool vdcReal = false;         ///< VDCTYPE real
  bool direct = false;          ///< COLRMODE direct
  bool lineAbsolute = false;    ///< LINEWIDTHMODE abstract
  bool markerAbsolute = false;  ///< MARKERSIZEMODE abstract
  bool edgeAbsolute = false;    ///< EDGEWIDTHMODE abstract
};

/// Reads a clear-text metafile from `in` and yields its elements in the binary encoding.
class ClearText {
 public:
  explicit ClearText(std::FILE* in) : in_(in) {}
  /// Appends the binary bytes of the next element (and of the elements it stands for) to
  /// `out`; false at the end of the input.
  bool next(std::vector<uint8_t>& out);

  /// The kinds of token in clear text.
  enum class Kind { Word, Number, String, End, Eof };
  /// One token: a keyword, a number or a string with its text, an element's end.
  struct Token {
    Kind kind = Kind::Eof;
    std::string text;
  };

 private:
  Token token();
  int skipBlanks();
  bool element(const Token& name, std::vector<uint8_t>& params, int& code);
  void emit(int code, std::span<const uint8_t> params, std::vector<uint8_t>& out);

  std::FILE* in_;
  bool ended_ = false;
  ClearModes modes_, defaults_;
  bool inPicture_ = false;
  bool extentSeen_ = false;
  bool inDefaults_ = false;
  std::vector<uint8_t> defaultsBody_;
};

}  // namespace rastel::truecolour
