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
#include "mflist/quote.h"

namespace mflist {
namespace {

// The text is handed to the output in blocks of about this size.
constexpr std::size_t kFlushAt = 1024 * 1024;
// Room for one more line beyond kFlushAt: the longest is a string of 254
// characters or an elements-list line with its name.
constexpr std::size_t kLineRoom = 1024;

// The count byte that announces a long string, which the suite never writes.
constexpr int kLongStringCount = 255;

/// The text being written, gathered in a buffer and handed to the output in
/// large blocks. Every line is put whole and then ended with lineEnd(). The
/// output is given with to() before the first block goes out.
class Text {
 public:
  Text() : buffer_(new char[kFlushAt + kLineRoom]), at_(buffer_.get()) {}
  ~Text() { flush(); }
  Text(const Text&) = delete;
  Text& operator=(const Text&) = delete;

  void put(std::string_view s) {
    std::memcpy(at_, s.data(), s.size());
    at_ += s.size();
  }
  void put(char c) { *at_++ = c; }
  /// A word's seven-column field and a tab.
  void field(const cgm::ValueFields& fields, int16_t w) {
    std::memcpy(at_, fields[static_cast<uint16_t>(w)], 8);
    at_ += 8;
  }
  /// Any integer right-aligned in at least `width` columns.
  void number(long v, int width) {
    scratch_.clear();
    cgm::appendInt(scratch_, v, width);
    put(scratch_);
  }
  /// Ends the line; a tab just written (after a field) is replaced.
  void lineEndAfterField() {
    at_[-1] = '\r';
    *at_++ = '\n';
    flushIfFull();
  }
  void lineEnd() {
    put(cgm::kLineEnd);
    flushIfFull();
  }
  /// The text of the line being put, from `start` (an offset from mark()).
  std::string_view since(std::size_t start) const {
    return {buffer_.get() + start, static_cast<std::size_t>(at_ - buffer_.get()) - start};
  }
  std::size_t mark() const { return static_cast<std::size_t>(at_ - buffer_.get()); }
  void flush() {
    std::size_t n = mark();
    if (n > 0 && out_ != nullptr) std::fwrite(buffer_.get(), 1, n, out_);
    at_ = buffer_.get();
  }
  void to(std::FILE* out) { out_ = out; }

 private:
  void flushIfFull() {
    if (mark() >= kFlushAt) flush();
  }
  std::FILE* out_ = nullptr;
  std::unique_ptr<char[]> buffer_;
  char* at_;
  std::string scratch_;
};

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
  Lister(std::FILE* in, const OpenText& open, std::FILE* warnings)
      : in_(in), open_(open), warnings_(warnings), fields_(cgm::valueFields()) {}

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
      if (!first) status = in_.header(header);
      if (status == cgm::ReadStatus::Partitioned) {
        return {kNotListed, elementText(header.code) +
                                " is partitioned (the partition flag of its length is set)"};
      }
      if (status != cgm::ReadStatus::Ok) return cutShort("");
      Parameters p(in_, header.length);
      const cgm::Element& element = cgm::elementOf(header.code);
      codeLine(header.code, element.name);
      switch (element.lister) {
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
      if (element.lister == cgm::ListerKind::End) {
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

  // The input ended inside `element` ("" between elements or inside a header).
  static Ending cutShort(const std::string& element) {
    return {kCutShort, element.empty()
                           ? "the input ends before End Metafile"
                           : "the input ends inside " + element + ", before End Metafile"};
  }

  // ".code %3d\t\t\t# NAME"
  void codeLine(int code, std::string_view name) {
    text_.put(".code ");
    text_.number(code, 3);
    text_.put("\t\t\t# ");
    text_.put(name);
    text_.lineEnd();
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
    int n = 0;
    const unsigned char* bytes;
    for (std::size_t ready; (ready = p.wordsReady(bytes)) > 0;) {
      for (std::size_t i = 0; i < ready; ++i) {
        text_.field(fields_, cgm::joinWord(bytes[2 * i], bytes[2 * i + 1]));
        if (++n == 8) {
          text_.lineEndAfterField();
          n = 0;
        }
      }
      p.takeWords(ready);
    }
    if (p.wordsLeft() > 0) p.inputEnded();
    if (n != 0) text_.lineEnd();
  }

  void listPoints(Parameters& p) {
    cgm::Box box;
    const unsigned char* bytes;
    for (std::size_t ready; (ready = p.wordsReady(bytes) / 2) > 0;) {
      for (std::size_t i = 0; i < ready; ++i, bytes += 4) {
        int16_t x = cgm::joinWord(bytes[0], bytes[1]);
        int16_t y = cgm::joinWord(bytes[2], bytes[3]);
        text_.field(fields_, x);
        text_.field(fields_, y);
        text_.lineEndAfterField();
        box.add(x, y);
      }
      p.takeWords(2 * ready);
    }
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
  cgm::Box global_;
};

}  // namespace

Ending listMetafileTo(std::FILE* in, const OpenText& open, std::FILE* warnings) {
  return Lister(in, open, warnings).run();
}

int listMetafile(std::FILE* in, std::FILE* out, std::FILE* warnings) {
  return listMetafileTo(
             in, [out] { return out; }, warnings)
      .code;
}

}  // namespace mflist
