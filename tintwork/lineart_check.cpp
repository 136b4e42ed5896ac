// CheckLineArt: chooses between converting to line art, colouring line art at
// random and copying, from the origin marker of the format tag.
#include <string>

#include "tintwork/detect.h"
#include "tintwork/driver.h"
#include "tintwork/lineart.h"
#include "tintwork/lineio.h"
#include "tintwork/rules.h"
#include "tintwork/status.h"
#include "tintwork/tag.h"

namespace tw {

namespace {

/// What an origin marker leads to.
struct MarkerRow {
  char found;    ///< the marker in the tag
  bool lineArt;  ///< already line art: the user is asked
  char next;     ///< the marker written: after "y" for line art, else after converting
};

// Markers in no row are converted and stay as they are.
constexpr MarkerRow kMarkers[] = {
    {'1', true, 'r'},  {'2', true, 'R'},  {'3', true, 'r'},  {'4', true, 'R'},
    {'0', false, '1'}, {'r', false, '3'}, {'R', false, '4'},
};

// Format code recorded by every rewrite of the marker.
constexpr std::string_view kLineArtFormat = "15";

constexpr std::string_view kStatusColour = "Status: Altering colors and fill patterns ...";
constexpr std::string_view kStatusCopy = "Status: Preparing for metafile restruction ...";

const MarkerRow* FindMarker(char marker) {
  for (const MarkerRow& row : kMarkers) {
    if (row.found == marker) return &row;
  }
  return nullptr;
}

// The question asked of line art, with its beep.
void ShowQuestion() {
  ts::Screen& screen = ts::screen();
  ClearPanel({5, 11, 75, 21, ts::kBlue});
  screen.textColor(ts::kLightGrey);
  ClearPanel({16, 14, 69, 18, ts::kBlack});
  ClearPanel({14, 13, 67, 17, ts::kRed});
  screen.gotoXY(3, 2);
  screen.write("Selected CGM already formatted for use as line art.");
  screen.gotoXY(4, 4);
  screen.write("Would you like to randomly color image? (y/n) ");
  screen.present(true);
  ts::beep(1500, 20);
}

// Only y, Y, n and N count; at the end of the input the answer is "n".
char ReadAnswer(const KeyReader& readKey) {
  for (;;) {
    const ts::Key key = readKey();
    if (key.end) return 'n';
    if (key.extended) continue;
    if (key.code == 'y' || key.code == 'Y' || key.code == 'n' || key.code == 'N') {
      return static_cast<char>(key.code);
    }
  }
}

void ShowConversionWindow(State& s, std::string_view status) {
  ts::Screen& screen = ts::screen();
  ClearPanel({3, 11, 77, 21, ts::kBlue});
  ClearPanel({9, 13, 75, 20, ts::kBlack});
  ClearPanel({7, 12, 73, 19, ts::kLightGrey});
  screen.textColor(ts::kBlack);
  screen.writeField("Color / Black & White Conversion Window", 53);
  screen.gotoXY(3, 3);
  screen.write("Converting ");
  screen.write(s.fileLabel);
  ShowFormats(s);
  screen.gotoXY(3, 4);
  screen.write(status);
  screen.present(true);
}

// Where the description line is in the input, and how long it was read.
struct DescriptionPlace {
  uint64_t at = 0;
  size_t length = 0;
};

// Writes the re-tagged description and copies the rest (not counted); the copy
// becomes the input. A tag of the same length is written over the old one in
// an input whose lines read back as written, which then is read again from its
// start: the same text as the copy, without copying it.
void RetagAndExchange(rules::Pass& p, size_t marker, char next, DescriptionPlace place) {
  State& s = p.s;
  s.line[marker] = next;
  s.line.replace(marker + 1, std::min<size_t>(2, s.line.size() - marker - 1), kLineArtFormat);
  if (s.bulkCopy && s.line.size() == place.length && s.in.patch(place.at, s.line)) {
    RestartWorkFiles(s);
    return;
  }
  WriteLine(s);
  for (;;) {
    p.CopyWhole(false);
    if (!p.NextLine()) break;
    WriteLine(s);
  }
  ExchangeWorkFiles(s);
}

}  // namespace

void CheckLineArt(State& s) { CheckLineArt(s, ts::readKey); }

void CheckLineArt(State& s, const KeyReader& readKey) {
  // The re-tagged copy becomes the input of what follows.
  WriteToIntermediate(s);
  rules::Pass p(s, rules::kNoRules);
  bool found = false;
  while (!found && p.NextLine()) {
    Count(s);
    WriteLine(s);
    found = HasCode(s.line, 102);
  }
  s.pass2Count = 0;
  DescriptionPlace place{s.in.tell(), 0};  // nothing is read ahead yet
  if (!found || p.NextIsDirective()) {
    // Nothing to tag (no description, or a description code line without its
    // line): the text is copied as it stands.
    RestartWorkFiles(s);
    s.lineArtOutcome = LineArtOutcome::kCopy;
    return;
  }
  p.ReadAny();  // the description line, read with room for its tag
  place.length = s.line.size();
  // A description without a tag (or with a tag cut short) counts as colour
  // clip art and gets a tag of its own.
  size_t tag = s.line.find(kTagWord);
  if (tag == std::string::npos) {
    s.line = AppendTag(s.line, kColourClipArt, kLineArtFormat);
    tag = s.line.find(kTagWord);
  }
  const size_t marker = tag + kMarkerOffset;
  if (marker >= s.line.size()) s.line.push_back(kColourClipArt);
  const MarkerRow* row = FindMarker(s.line[marker]);

  if (row == nullptr || !row->lineArt) {
    RetagAndExchange(p, marker, row == nullptr ? s.line[marker] : row->next, place);
    s.lineArtOutcome = LineArtOutcome::kConvert;
    s.pass2Count = 0;
    return;
  }
  ShowQuestion();
  const char answer = ReadAnswer(readKey);
  ts::screen().write(std::string(1, answer));
  ts::screen().present(true);
  ts::delay(50);
  const bool colour = answer == 'y' || answer == 'Y';
  ShowConversionWindow(s, colour ? kStatusColour : kStatusCopy);
  if (colour) {
    RetagAndExchange(p, marker, row->next, place);
    s.lineArtOutcome = LineArtOutcome::kColour;
  } else {
    RestartWorkFiles(s);
    s.lineArtOutcome = LineArtOutcome::kCopy;
  }
  s.pass2Count = 0;
  ShowCompleteWord();
}

}  // namespace tw
