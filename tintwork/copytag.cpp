// The pass procedure of the applications whose form needs no rewriting: every
// line is copied and only the format tag changes.
#include "tintwork/state.h"

namespace tw {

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
