#include "mflist/lister.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "formats/elements.h"
#include "formats/metafilereader.h"
#include "formats/textwrite.h"
#include "mflist/codelines.h"
#include "mflist/heldelements.h"
#include "mflist/quote.h"
#include "mflist/text.h"

namespace mflist {
namespace {

// Bytes the reader's buffer is refilled to before the fast way lists from it:
// an element longer than what is left is listed by the element-by-element way.
constexpr std::size_t kHeldAhead = 64 * 1024;

// The count byte that announces a long string, which the suite never writes.
constexpr int kLongStringCount = 255;

/// Reads the parameters of one element, never past its padded length.
class Parameters {
 public:
  Parameters(cgm::MetafileReader& in, int length) : in_(in), left_(length) {}
  /// Words still whole in the element.
  int wordsLeft() const { return left_ / 2; }
  /// Reads one byte of the element; false at its end or at the end of the input.
  bool byte(int& b) {
    if (left_ <= 0) return false;
    if (!in_.byte(b)) return cut();
    --left_;
    return true;
  }
  /// Reads one big-endian word of the element.
  bool word(int16_t& w) {
    if (left_ < 2) return false;
    if (!in_.word(w)) return cut();
    left_ -= 2;
    return true;
  }
  /// Words of the element in the reader's buffer, high byte first, taken with
  /// takeWords(): as many as the buffer holds, none only when the element or
  /// the input has ended.
  std::size_t wordsReady(const unsigned char*& bytes) {
    auto want = static_cast<std::size_t>(left_ / 2);
    std::size_t ready = in_.ready(2 * want) / 2;
    bytes = in_.data();
    return ready < want ? ready : want;
  }
  void takeWords(std::size_t n) {
    in_.take(2 * n);
    left_ -= static_cast<int>(2 * n);
  }
  /// Skips what the listing did not use, so the next header is read in step.
  void skipRest() {
    if (left_ <= 0) return;
    auto want = static_cast<std::size_t>(left_);
    if (in_.skip(want) < want) cut();
    left_ = 0;
  }
  /// Records that the input ended inside the element.
  void inputEnded() { cut(); }
  /// True when the input ended inside the element.
  bool wasCut() const { return cut_; }

 private:
  bool cut() {
    cut_ = true;
    left_ = 0;
    return false;
  }
  cgm::MetafileReader& in_;
  int left_;
  bool cut_ = false;
};

// The first bytes of the text form: the code line of Begin Metafile.
constexpr std::string_view kTextFormStart = ".code";

/// "element 401 (Polyline)"
std::string elementText(int code) {
  return "element " + std::to_string(code) + " (" + std::string(cgm::codeName(code)) + ")";
}

class Lister {
 public:
  Lister(std::FILE* in, const OpenText& open, std::FILE* warnings, Way way)
      : in_(in), open_(open), warnings_(warnings), fields_(cgm::valueFields()), way_(way) {}

  Ending run() {
    if (isTextForm()) {
      return {kNotListed, "not a binary metafile (a text form: mfbuild builds a metafile from it)"};
    }
    cgm::ElementHeader header;
    cgm::ReadStatus status = in_.header(header);
    if (status != cgm::ReadStatus::Ok || header.code != cgm::kBeginMetafile) {
      return {kNotListed, status == cgm::ReadStatus::End
                              ? "not a binary metafile (the file is empty)"
                              : "not a binary metafile (first element is not Begin Metafile)"};
    }
    // Only an input that begins as a metafile gets an output.
    std::FILE* out = open_();
    if (out == nullptr) return {kFileError, ""};
    text_.to(out);
    for (bool first = true;; first = false) {
      if (!first) {
        if (way_ == Way::fast) listHeldElements();
        status = in_.header(header);
      }
      if (status == cgm::ReadStatus::Partitioned) {
        return {kNotListed, elementText(header.code) +
                                " is partitioned (the partition flag of its length is set)"};
      }
      if (status != cgm::ReadStatus::Ok) return cutShort("");
      Parameters p(in_, header.length);
      const CodeLines::Line& line = codeLines_.of(header.code);
      text_.codeLine(line);
      switch (line.lister) {
        case cgm::ListerKind::String:
          if (!listString(p, header.code)) {
            return {kNotListed,
                    elementText(header.code) +
                        " holds a long-form string (count byte 255), which is not read"};
          }
          break;
        case cgm::ListerKind::Integers:
        case cgm::ListerKind::End:
          listIntegers(p);
          break;
        case cgm::ListerKind::Points:
          listPoints(p);
          break;
        case cgm::ListerKind::ElementsList:
          listElementsList(p);
          break;
        case cgm::ListerKind::OneValue:
          listOneValue(p);
          break;
      }
      if (line.lister == cgm::ListerKind::End) {
        // Nothing after End Metafile is read.
        if (p.wasCut()) return cutShort(elementText(header.code));
        text_.put(".gbox");
        text_.lineEnd();
        boxLine(global_);
        return {kListed, ""};
      }
      p.skipRest();
      if (p.wasCut()) return cutShort(elementText(header.code));
    }
  }

 private:
  // The text form (what mflist writes) begins with its code line: a common slip
  // of order, named as such. The bytes are looked at, not taken.
  bool isTextForm() {
    const std::size_t ready = in_.ready(kTextFormStart.size());
    return ready >= kTextFormStart.size() &&
           std::memcmp(in_.data(), kTextFormStart.data(), kTextFormStart.size()) == 0;
  }

  // The elements that lie whole in the reader's buffer, once it holds at least
  // kHeldAhead bytes where the input has them. Once a refill comes back short,
  // the input has ended: what is held is all there is, and refilling again
  // before each of the last elements would move the rest of the buffer each time.
  void listHeldElements() {
    std::size_t held = in_.ready(0);
    if (held < kHeldAhead && !inputEnded_) {
      held = in_.ready(kHeldAhead);
      inputEnded_ = held < kHeldAhead;
    }
    in_.take(listHeld({in_.data(), held}, text_, codeLines_, fields_, global_));
  }

  // The input ended inside `element` ("" between elements or inside a header).
  static Ending cutShort(const std::string& element) {
    return {kCutShort, element.empty()
                           ? "the input ends before End Metafile"
                           : "the input ends inside " + element + ", before End Metafile"};
  }

  void boxLine(const cgm::Box& box) {
    for (int v : {box.minX, box.minY, box.maxX, box.maxY}) {
      text_.field(fields_, static_cast<int16_t>(v));
    }
    text_.lineEndAfterField();
  }

  // The count byte, then the characters up to the first zero byte. Counts up to
  // 254 are listed (the builder writes that many); 255 announces the long form
  // of a string, which is refused.
  bool listString(Parameters& p, int code) {
    int count;
    if (!p.byte(count)) {
      text_.lineEnd();
      return true;
    }
    if (count >= kLongStringCount) return false;
    int toRead = count % 2 == 0 ? count + 1 : count;
    std::size_t start = text_.mark();
    bool ended = false;
    for (int i = 0, b; i < toRead && p.byte(b); ++i) {
      if (b == 0) ended = true;
      if (!ended) text_.put(static_cast<char>(b));
    }
    std::string_view string = text_.since(start);
    if (!string.empty() && string.front() == '.') warnDirective(code, string);
    text_.lineEnd();
    return true;
  }

  // A string line that begins with a full stop is read back as a directive
  // line. The string is quoted with escapes, so the warning stays one line.
  void warnDirective(int code, std::string_view string) {
    if (warnings_ == nullptr) return;
    text_.settle();
    std::string_view name = cgm::codeName(code);
    std::string shown = quoted(string);
    std::fprintf(warnings_,
                 "mflist: warning: the string of element %d (%.*s) begins with \".\" and is "
                 "read back as a directive: %s\n",
                 code, static_cast<int>(name.size()), name.data(), shown.c_str());
  }

  // Eight fields to a line, each followed by a tab, the eighth by the line end;
  // a last line of fewer than eight ends in a tab and the line end.
  void listIntegers(Parameters& p) {
    const uint64_t* fields = fields_.data();
    char* at = text_.at();
    const char* due = text_.due();
    int n = 0;
    const unsigned char* bytes;
    for (std::size_t ready; (ready = p.wordsReady(bytes)) > 0;) {
      for (std::size_t i = 0; i < ready; ++i) {
        std::memcpy(at, &fields[bytes[2 * i] << 8 | bytes[2 * i + 1]], 8);
        at += 8;
        if (++n == 8) {
          at[-1] = '\r';
          *at++ = '\n';
          n = 0;
          if (at >= due) {
            text_.moveTo(at);
            text_.flushIfFull();
            at = text_.at();
            due = text_.due();
          }
        }
      }
      p.takeWords(ready);
    }
    text_.moveTo(at);
    if (p.wordsLeft() > 0) p.inputEnded();
    if (n != 0) text_.lineEnd();
  }

  // Each point line is the two fields, the second's tab turned into the line end.
  void listPoints(Parameters& p) {
    constexpr uint64_t kLastByte = uint64_t{0xFF} << 56;
    const uint64_t* fields = fields_.data();
    char* at = text_.at();
    const char* due = text_.due();
    cgm::Box box;
    const unsigned char* bytes;
    for (std::size_t ready; (ready = p.wordsReady(bytes) / 2) > 0;) {
      for (std::size_t i = 0; i < ready; ++i, bytes += 4) {
        auto ux = static_cast<uint16_t>(bytes[0] << 8 | bytes[1]);
        auto uy = static_cast<uint16_t>(bytes[2] << 8 | bytes[3]);
        uint64_t second = (fields[uy] & ~kLastByte) | uint64_t{'\r'} << 56;
        std::memcpy(at, &fields[ux], 8);
        std::memcpy(at + 8, &second, 8);
        at[16] = '\n';
        at += 17;
        box.add(static_cast<int16_t>(ux), static_cast<int16_t>(uy));
        if (at >= due) {
          text_.moveTo(at);
          text_.flushIfFull();
          at = text_.at();
          due = text_.due();
        }
      }
      p.takeWords(2 * ready);
    }
    text_.moveTo(at);
    if (p.wordsLeft() >= 2) p.inputEnded();
    text_.put(".obox");
    text_.lineEnd();
    boxLine(box);
    global_.fold(box);
  }

  void listElementsList(Parameters& p) {
    int16_t count;
    if (!p.word(count)) return;  // the count word is not used
    while (p.wordsLeft() >= 2) {
      int16_t cls, id;
      if (!p.word(cls) || !p.word(id)) break;
      int code = cls * 100 + id;
      text_.number(code, 7);
      text_.put("\t# ");
      text_.put(cgm::codeName(code));
      text_.lineEnd();
    }
  }

  void listOneValue(Parameters& p) {
    int16_t w;
    if (!p.word(w)) return;
    text_.field(fields_, w);
    text_.lineEndAfterField();
  }

  cgm::MetafileReader in_;
  const OpenText& open_;
  Text text_;
  std::FILE* warnings_;
  const cgm::ValueFields& fields_;
  CodeLines codeLines_;
  cgm::Box global_;
  Way way_;
  bool inputEnded_ = false;  ///< a refill for the fast way came back short
};

}  // namespace

Ending listMetafileTo(std::FILE* in, const OpenText& open, std::FILE* warnings, Way way) {
  return Lister(in, open, warnings, way).run();
}

int listMetafile(std::FILE* in, std::FILE* out, std::FILE* warnings, Way way) {
  return listMetafileTo(
             in, [out] { return out; }, warnings, way)
      .code;
}

}  // namespace mflist
