// The format tag in the Metafile Description: "TINTWORK/", an origin marker and
// the two-digit code of the last target.
#include <string>

#include "tintwork/state.h"

namespace tw {

void TagDescription(State& s) {
  WriteLine(s);
  ReadLine(s);
  Count(s);
  const std::string code = s.targetCode == "ZTK" ? "15" : s.targetCode;
  const size_t p = s.line.find("TINTWORK/");
  if (p != std::string::npos) {
    // Keep everything up to and including the origin marker; the old code and
    // whatever followed it go.
    s.line = s.line.substr(0, p + 10) + code;
    WriteLine(s);
    return;
  }
  const std::string tag = "TINTWORK/0" + code;
  if (s.line.size() > 34) {
    s.line += " " + tag;
    WriteLine(s);
    return;
  }
  // A short description gets its tag from column 37 on.
  WriteLine(s, s.line + std::string(36 - s.line.size(), ' ') + tag);
  s.line = tag;
}

}  // namespace tw
