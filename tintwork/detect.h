// Source application detection from the Metafile Description, the application
// table and the two format lines of the status window.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "tintwork/state.h"

namespace tw {

/// One application the restructurer reads and writes.
struct Application {
  std::string_view source;  ///< source number, no leading zero
  std::string_view target;  ///< target code, two digits
  std::string_view name;    ///< display name
};

/// The application table; row 15 is the maker's own clip-art format.
inline constexpr std::array<Application, 15> kApplications{{
    {"1", "01", "QUATTRO PRO v2.0+"},
    {"2", "02", "Freelance v3.0+"},
    {"3", "03", "Harvard v2.3+"},
    {"4", "04", "Applause II v1.0"},
    {"5", "05", "WordPerfect v5.0+"},
    {"6", "06", "PowerPoint v2.0"},
    {"7", "07", "35mm Express v4.3"},
    {"8", "08", "Lotus 123 R3.1"},
    {"9", "09", "Ventura v3.0"},
    {"10", "10", "COREL DRAW v2.0"},
    {"11", "11", "PageMaker v3.01+"},
    {"12", "12", "Persuasion v2.0"},
    {"13", "13", "Hollywood v1.0"},
    {"14", "14", "Word for Windows"},
    {"15", "15", "Morrowgate, Inc."},
}};

/// Display name of a source number's row; empty when it is in no row.
std::string_view SourceName(std::string_view sourceNumber);

/// Display name of a target code's row ("ZTK" shows row 15); empty when in no row.
std::string_view TargetName(std::string_view targetCode);

/// What a description line tells about its metafile.
struct Detection {
  std::string sourceNumber;  ///< "1" to "15", "UNKNOWN", or what a tag carried
  bool compatible = false;   ///< accepted for rewriting
};

/// Reads a description line: a tag with marker "0", or any tag in a line naming
/// "Leafmax" or "Clipharbor", is accepted with the tag's code as source number;
/// an untagged "Clipharbor Metafile No. 3" is source "15"; all else is refused.
Detection ClassifyDescription(std::string_view description);

/// Finds the Metafile Description, sets the source number and the compatible
/// flag, and rewinds the input to its first line. A text without a description
/// is refused. Nothing is written and nothing counted.
void DetectSource(State& s);

/// Sets the status window and writes the input and output format names.
void ShowFormats(State& s);

}  // namespace tw
