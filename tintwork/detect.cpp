// Source application detection and the format lines of the status window.
#include "tintwork/detect.h"

#include <algorithm>
#include <cerrno>

#include "platform/textscreen/textscreen.h"
#include "tintwork/lineio.h"
#include "tintwork/rules.h"
#include "tintwork/runtime_error.h"
#include "tintwork/tag.h"

namespace tw {

namespace {

// Decides from the first code 102 line's description which application wrote the metafile and
// whether it may be rewritten, and shows both format names. DetectSource feeds that line to
// ClassifyDescription and stores the verdict in the State. ShowFormats later turns the stored
// source number and target code into names through the table lookups, so it has to run after both
// are set.
constexpr std::string_view kNoTagDescription = "Clipharbor Metafile No. 3";
constexpr std::string_view kProductWords[] = {"Leafmax", "Clipharbor"};
constexpr std::string_view kUnknownSource = "UNKNOWN";
constexpr std::string_view kMakerSource = "15";

bool NamesProduct(std::string_view line) {
  for (std::string_view word : kProductWords) {
    if (line.find(word) != std::string_view::npos) return true;
  }
  return false;
}

}  // namespace

// The match is exact: "7" finds a row, "07" finds none.
std::string_view SourceName(std::string_view sourceNumber) {
  for (const Application& app : kApplications) {
    if (app.source == sourceNumber) return app.name;
  }
  return {};
}

std::string_view TargetName(std::string_view targetCode) {
  // The line-art target shows and records the maker's own format.
  if (targetCode == "ZTK") targetCode = kMakerSource;
  for (const Application& app : kApplications) {
    if (app.target == targetCode) return app.name;
  }
  return {};
}

Detection ClassifyDescription(std::string_view line) {
  const size_t p = line.find(kTagWord);
  if (p != std::string_view::npos) {
    const size_t marker = p + kMarkerOffset;
    Detection d;
    // A product name anywhere in the line accepts the tag whatever its marker, even when the line
    // ends before the marker.
    d.compatible = (marker < line.size() && line[marker] == kColourClipArt) || NamesProduct(line);
    // The clamp keeps substr from throwing on a line cut off at the marker; the number is then
    // empty.
    d.sourceNumber = std::string(line.substr(std::min(marker + 1, line.size()), 2));
    // One leading zero goes, to fit the table's source column: "07" becomes "7", "10" stays, "00"
    // becomes "0", which matches no row.
    if (!d.sourceNumber.empty() && d.sourceNumber.front() == '0') d.sourceNumber.erase(0, 1);
    return d;
  }
  if (line.find(kNoTagDescription) != std::string_view::npos)
    return {std::string(kMakerSource), true};
  return {std::string(kUnknownSource), false};
}

void DetectSource(State& s) {
  bool found = false;
  while (!found && !AtEnd(s)) {
    ReadLine(s);
    found = HasCode(s.line, 102);
  }
  if (found) {
    ReadDescriptionLine(s);
    // A directive line after the code line is no description.
    found = rules::IsDataLine(s.line);
  }
  if (found) {
    const Detection d = ClassifyDescription(s.line);
    s.sourceNumber = d.sourceNumber;
    s.compatible = d.compatible;
  } else {
    s.sourceNumber = kUnknownSource;
    s.compatible = false;
  }
  // The search has consumed lines that pass 1, or the unchanged copy of a refused file, must read
  // again.
  if (!s.in.rewind()) RuntimeError(ErrorNumber(errno), "rewinding tempcgm.txt");
}

void ShowFormats(State& s) {
  ts::Screen& screen = ts::screen();
  screen.window(7, 12, 73, 19);
  screen.textBackground(ts::kLightGrey);
  screen.textColor(ts::kBlack);
  // Positions count from the window's corner: column 3, row 6 is screen column 9, row 17.
  screen.gotoXY(3, 6);
  screen.write("Input format: ");
  screen.write(SourceName(s.sourceNumber));
  screen.gotoXY(35, 6);
  screen.write("Output format: ");
  screen.write(TargetName(s.targetCode));
}

}  // namespace tw
