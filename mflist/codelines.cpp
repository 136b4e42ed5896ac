/*
 * Renders a code's line into its table slot when of() first asks for it; the made_ flag spares
 * later calls the work.
 */
#include "mflist/codelines.h"

#include <cstring>
#include <string>

#include "formats/textwrite.h"

namespace mflist {

// ".code " + at most four digits + "\t\t\t# " + the name + the line end.
static_assert(6 + 4 + 5 + cgm::kLongestName + cgm::kLineEnd.size() <= CodeLines::kCopy,
              "a code line does not fit its copy");

// The array is default-initialised, so no entry holds a value until make() fills it.
CodeLines::CodeLines() : lines_(new Line[cgm::kHeaderCodes]) {}

void CodeLines::make(int code) {
  Line& line = lines_[static_cast<std::size_t>(code)];
  std::string text;
  cgm::appendCodeLine(text, code, cgm::kLineEnd);
  // Listers copy all kCopy bytes, so the tail past the text must be initialised too.
  std::memset(line.text, 0, sizeof line.text);
  std::memcpy(line.text, text.data(), text.size());
  line.size = text.size();
  line.lister = cgm::elementOf(code).lister;
  made_[static_cast<std::size_t>(code)] = true;
}

}  // namespace mflist
