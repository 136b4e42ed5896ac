// The format tag in the Metafile Description: "TINTWORK/", an origin marker and
// the two-digit code of the last target.
#include "tintwork/tag.h"

#include <string>

#include "tintwork/lineio.h"
#include "tintwork/runtime_error.h"

namespace tw {

namespace {
// Descriptions up to this length get their tag in column 37.
constexpr size_t kShortDescription = 34;
constexpr size_t kTagColumn = 37;
}  // namespace

std::string FormatCode(std::string_view targetCode) {
  return std::string(targetCode == "ZTK" ? "15" : targetCode);
}

std::string MakeTag(char marker, std::string_view code) {
  std::string tag(kTagWord);
  tag += marker;
  tag += code;
  return tag;
}

std::string AppendTag(std::string_view description, char marker, std::string_view code) {
  description = description.substr(0, LineInput::kMaxLine);
  std::string line(description);
  if (line.size() > kShortDescription) {
    line += ' ';
  } else {
    line.append(kTagColumn - 1 - line.size(), ' ');
  }
  return line + MakeTag(marker, code);
}

void TagDescription(State& s) {
  WriteLine(s);
  ReadDescriptionLine(s);
  Count(s);
  TagDescriptionLine(s);
}

void TagDescriptionLine(State& s) {
  const std::string code = FormatCode(s.targetCode);
  const size_t p = s.line.find(kTagWord);
  if (p != std::string::npos) {
    // Keep everything up to and including the origin marker; the old code and
    // whatever followed it go.
    s.line = s.line.substr(0, p + kMarkerOffset + 1) + code;
    WriteLine(s);
    return;
  }
  const bool shortLine = s.line.size() <= kShortDescription;
  s.line = AppendTag(s.line, kColourClipArt, code);
  WriteLine(s);
  // A short description leaves the tag alone in the current line.
  if (shortLine) s.line = MakeTag(kColourClipArt, code);
}

void CopyAndTag(State& s) {
  // A text without a description (never accepted, but the input may end
  // early) is copied as it stands.
  while (!AtEnd(s)) {
    ReadLine(s);
    CountLine(s);
    if (HasCode(s.line, 102)) {
      TagDescription(s);
      break;
    }
    WriteLine(s);
  }
  CopyRemainingLines(s);
}

}  // namespace tw
