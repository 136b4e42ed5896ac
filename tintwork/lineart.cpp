// The pass-2 procedure of the line-art target.
#include "tintwork/lineart.h"

#include "tintwork/lineio.h"
#include "tintwork/status.h"

namespace tw {

void LineArt(State& s) {
  CheckLineArt(s);
  ShowPercentComplete(s.percent);
  switch (s.lineArtOutcome) {
    case LineArtOutcome::kConvert:
      ConvertLineArt(s);
      break;
    case LineArtOutcome::kColour:
      ColourLineArt(s);
      break;
    case LineArtOutcome::kCopy:
      CopyRemainingLines(s);
      break;
  }
}

}  // namespace tw
