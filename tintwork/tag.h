// The format tag inside the Metafile Description: "TINTWORK/", one origin-marker
// character and the two-digit code of the last target.
#pragma once

#include <string>
#include <string_view>

#include "tintwork/state.h"

namespace tw {

/// The word that starts every format tag.
inline constexpr std::string_view kTagWord = "TINTWORK/";

/// Offset of the origin marker from the start of the tag word.
inline constexpr size_t kMarkerOffset = 9;

/// Origin marker of colour clip art in the maker's format.
inline constexpr char kColourClipArt = '0';

/// The format code recorded for a target code: the code itself, "15" for line art.
std::string FormatCode(std::string_view targetCode);

/// The tag alone: the tag word, the marker and the format code.
std::string MakeTag(char marker, std::string_view code);

/// A description line that holds no tag, with a tag appended: one blank behind
/// a description of more than 34 characters, else blanks up to column 36 so
/// that the tag starts in column 37. A description is kept to the line length
/// of the text form (255 characters) so that the tag is always read back.
std::string AppendTag(std::string_view description, char marker, std::string_view code);

/// Copies every line and changes only the format tag: until the line holding
/// ".code 102" (counted, not written), ReadLine, CountLine, WriteLine; then
/// TagDescription and CopyRemainingLines.
void CopyAndTag(State& s);

/// Handed the current line holding the Metafile Description's code line: writes
/// it, reads the description line (counted, not shown), writes it with the
/// format tag for the target code ("15" for "ZTK"). The current line then holds
/// the last text written.
void TagDescription(State& s);

/// The second half of TagDescription: the description line, read and counted
/// into the current line, is written with the format tag.
void TagDescriptionLine(State& s);

}  // namespace tw
