// The builder's loop for the lines as the lister writes them: code lines, box
// directives with their box lines, point lines and value lines, each taken as
// the general path would take it. The reader's place, the place of the next
// word and whether the pending element is due stay in registers through the
// loop; the builder's members take them back at each code line and at the end.
#include <cstdint>
#include <cstring>
#include <string_view>

#include "mfbuild/builder.h"

namespace mfbuild {

namespace {

// What the next line is taken for beyond the kinds of data line: the box line
// after a box directive, whatever it holds.
constexpr auto kBoxLine = static_cast<cgm::Kind>(-1);

}  // namespace

// On return `line` holds the first line not taken; false when the input ended first.
bool Builder::takeListerLines(cgm::LineReader& in, std::string_view& line) {
  // What the next line is taken for: the data lines of the pending element
  // (End: ignored, as no element is pending), or a box line (kBoxLine).
  cgm::Kind taking = takes();
  cgm::Kind afterBox = taking;
  uint16_t* at = params_ + words_;  // the next word's place
  bool more = in.nextWhile(line, [&](std::string_view l) {
    // The first byte is there even for an empty line (the read-ahead): its line end.
    const char* p = l.data();
    if (taking == kBoxLine) {
      taking = afterBox;
      return true;
    }
    if (p[0] == '.') {
      int code = 0;
      if (cgm::scanCodeLine(l, code)) {
        words_ = static_cast<std::size_t>(at - params_);
        taking = codeLine(code);
        at = params_;
        return status_ == Status::Done;
      }
      // A box directive: its line is swallowed next.
      uint32_t word = 0;
      std::memcpy(&word, p + 1, sizeof word);
      if (l.size() < 5 || (word != cgm::wordOf("obox") && word != cgm::wordOf("gbox")))
        return false;
      afterBox = taking;
      taking = kBoxLine;
      return true;
    }
    if (taking == cgm::Kind::PointList) {
      int16_t x = 0, y = 0;
      if (!cgm::scanWordPair(l, x, y) || params_ + kMaxWords - at < 2) return false;
      // The identity maps every word to itself: no need to go through floats.
      if (transformed_) {
        Point16 mapped = mapPoint(transform_, x, y);
        x = mapped.x;
        y = mapped.y;
      }
      at[0] = inFileOrder(x);
      at[1] = inFileOrder(y);
      at += 2;
      due_ = true;
      return true;
    }
    if (taking == cgm::Kind::IntegerList) {
      // Words go in as they are read: there is room for a pair beyond the
      // element's words, and those past the line's are not counted.
      uint16_t* to = at;
      int n = cgm::scanWordFieldsTo(l, [to](std::size_t i, int16_t first, int16_t second) {
        to[i] = inFileOrder(first);
        to[i + 1] = inFileOrder(second);
      });
      if (n < 0 || params_ + kMaxWords - at < n) return false;
      at += n;
      due_ = true;
      return true;
    }
    // Before the first code line and after End Metafile data lines are ignored.
    return taking == cgm::Kind::End;
  });
  words_ = static_cast<std::size_t>(at - params_);
  return more;
}

}  // namespace mfbuild
