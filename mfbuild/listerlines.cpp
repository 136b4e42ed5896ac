// The builder's loop for the lines as the lister writes them: code lines, box
// directives with their box lines, point lines and value lines, each taken as
// the general path would take it. The loop makes no call, so that the
// reader's place, the place of the next word and the builder's state stay in
// registers: whatever needs one (a refill of the reader's buffer, an element
// that the block has no room for, a string element, the first element, which
// opens the output) goes back to run() and the general path.
#include <cstdint>
#include <cstring>
#include <string_view>

#include "mfbuild/builder.h"

namespace mfbuild {

Builder::ListerRun Builder::takeListerLines(cgm::LineReader& in, std::string_view& line) {
  cgm::LineRun run(in);
  std::string_view l = line;
  // The kind of data line the pending element takes (End: ignored, as no
  // element is pending), and the next word's place.
  cgm::Kind taking = takes();
  uint16_t* at = params_ + words_;
  uint16_t* limit = params_ + kMaxWords;  // no word goes here
  auto room = [&] { return limit - at; };
  ListerRun ended = ListerRun::Stopped;
  // No directive the loop takes changes the transform.
  const bool transformed = transformed_;
  if (boxLineNext_) {
    boxLineNext_ = false;
    goto next;
  }
  for (;;) {
    // A run of the pending element's data lines; a directive ends it (the
    // first byte is there even for an empty line: the read-ahead).
    if (taking == cgm::Kind::PointList && !transformed) {
      // Points under a transform go through the general path, which maps
      // them. A directive is no point line: a full stop is no field's.
      int16_t x = 0, y = 0;
      while (cgm::scanWordPair(l, x, y) && room() >= 2) {
        at[0] = inFileOrder(x);
        at[1] = inFileOrder(y);
        at += 2;
        due_ = true;
        if (!run.nextInline(l)) goto refill;
      }
    } else if (taking == cgm::Kind::IntegerList) {
      while (l.data()[0] != '.') {
        // Words go in as they are read: there is room for a pair beyond the
        // element's words, and those past the line's are not counted.
        uint16_t* to = at;
        int n = cgm::scanWordFieldsTo(l, [to](std::size_t i, int16_t first, int16_t second) {
          to[i] = inFileOrder(first);
          to[i + 1] = inFileOrder(second);
        });
        if (n < 0 || room() < n) break;
        at += n;
        due_ = true;
        if (!run.nextInline(l)) goto refill;
      }
    } else if (taking == cgm::Kind::End) {
      // Before the first code line and after End Metafile data lines are ignored.
      if (l.data()[0] != '.') goto next;
    }
    // A directive, or a data line for the general path.
    if (l.data()[0] != '.') break;
    {
      int code = 0;
      if (cgm::scanCodeLine(l, code)) {
        // The pending element is written here as codeLine() writes it, when
        // that needs no call; codeLine() takes the line otherwise. So does
        // End Metafile, which is written at once.
        const cgm::BuilderCode& row = codes_[static_cast<std::size_t>(code)];
        std::size_t count = static_cast<std::size_t>(at - params_);
        if (row.kind == cgm::Kind::End ||
            (due_ && (kind_ == cgm::Kind::String || !out_.wordElementInPlace(head_, count))))
          break;
        sawCode_ = true;
        code_ = code;
        head_ = row.head;
        kind_ = row.kind;
        pending_ = true;
        due_ = true;
        params_ = out_.words();
        at = params_;
        limit = params_ + kMaxWords;
        taking = row.kind;
      } else {
        // A box directive: the line after it is swallowed, whatever it holds.
        uint32_t word = 0;
        std::memcpy(&word, l.data() + 1, sizeof word);
        if (l.size() < 5 || (word != cgm::wordOf("obox") && word != cgm::wordOf("gbox"))) break;
        if (!run.nextInline(l)) {
          boxLineNext_ = true;
          goto refill;
        }
      }
    }
  next:
    if (run.nextInline(l)) continue;
  refill:
    ended = ListerRun::Refill;
    break;
  }
  words_ = static_cast<std::size_t>(at - params_);
  line = l;
  return ended;
}

}  // namespace mfbuild
