// The pass-2 procedure of the line-art target.
#include "tintwork/lineart.h"

#include "tintwork/status.h"

namespace tw {

void LineArt(State& s) {
  CheckLineArt(s);
  ShowPercentComplete(s.percent);
  switch (s.lineArtOutcome) {
    case 1:
      ConvertLineArt(s);
      break;
    case 2:
      ColourLineArt(s);
      break;
    default:
      CopyRemainingLines(s);
      break;
  }
}

}  // namespace tw
