// The restructurer's program state, one instance for the whole run.
#pragma once

#include <string>

#include "tintwork/textfile.h"

namespace tw {

class ProgressDisplay;

/// What CheckLineArt decided for the rest of pass 2.
enum class LineArtOutcome {
  kCopy = 0,     ///< copy the text unchanged (answered "n", or no description)
  kConvert = 1,  ///< convert colour clip art to line art
  kColour = 2,   ///< colour line art at random (answered "y")
};

/// Program state, one instance for the whole run.
struct State {
  std::string targetCode;    ///< "01" to "15" or "ZTK"
  std::string fileLabel;     ///< text after the line-art code, shown by line art
  std::string sourceNumber;  ///< "1" to "15", "UNKNOWN", or what a tag carried
  std::string line;          ///< the current line: every read fills it
  long pass1Count = 0;       ///< lines read during pass 1
  long pass2Count = 0;       ///< lines read during pass 2
  long percent = 0;          ///< progress of pass 2
  bool inPass2 = false;      ///< true from the start of pass 2
  LineArtOutcome lineArtOutcome = LineArtOutcome::kCopy;  ///< set by CheckLineArt
  bool compatible = false;                                ///< set only by DetectSource
  LineInput in;                                           ///< the pass's input, tempcgm.txt
  LineOutput out;                                         ///< the pass's output, newcgm.txt
  ProgressDisplay* display = nullptr;                     ///< null: progress is not shown
  /// False: every line is read, written and counted one at a time, the plain
  /// way that the bulk copies (CopyPlainLines, CopyWholeLines, DeferWholeLines)
  /// and the quick reads of lines and code fields are checked against.
  bool bulkCopy = true;
};

}  // namespace tw
