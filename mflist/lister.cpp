#include "mflist/lister.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "formats/encoding.h"
#include "formats/textwrite.h"

namespace mflist {
namespace {

constexpr size_t kFlushAt = 1 << 16;

// The count byte that announces a long string, which the suite never writes.
constexpr int kLongStringCount = 255;

/// The text being written, buffered and handed to the output in large blocks.
class Text {
 public:
  explicit Text(std::FILE* out) : out_(out) { buffer_.reserve(kFlushAt + 4096); }
  ~Text() { flush(); }
  std::string& buffer() { return buffer_; }
  void lineEnd() {
    buffer_ += cgm::kLineEnd;
    if (buffer_.size() >= kFlushAt) flush();
  }
  void flush() {
    if (!buffer_.empty()) std::fwrite(buffer_.data(), 1, buffer_.size(), out_);
    buffer_.clear();
  }

 private:
  std::FILE* out_;
  std::string buffer_;
};

/// Reads the parameters of one element, never past its padded length.
class Parameters {
 public:
  Parameters(std::FILE* in, int length) : in_(in), left_(length) {}
  /// Words still whole in the element.
  int wordsLeft() const { return left_ / 2; }
  /// Reads one byte of the element; false at its end or at the end of the input.
  bool byte(int& b) {
    if (left_ <= 0) return false;
    b = getc_unlocked(in_);
    if (b == EOF) return cut();
    --left_;
    return true;
  }
  /// Reads one big-endian word of the element.
  bool word(int16_t& w) {
    if (left_ < 2) return false;
    int hi = getc_unlocked(in_);
    int lo = hi == EOF ? EOF : getc_unlocked(in_);
    if (lo == EOF) return cut();
    left_ -= 2;
    w = static_cast<int16_t>(static_cast<uint16_t>((hi << 8) | lo));
    return true;
  }
  /// Skips what the listing did not use, so the next header is read in step.
  void skipRest() {
    while (left_ > 0) {
      if (getc_unlocked(in_) == EOF) {
        cut();
        return;
      }
      --left_;
    }
  }
  /// True when the input ended inside the element.
  bool wasCut() const { return cut_; }

 private:
  bool cut() {
    cut_ = true;
    left_ = 0;
    return false;
  }
  std::FILE* in_;
  int left_;
  bool cut_ = false;
};

enum class Listing { String, Integers, Points, ElementsList, End, OneValue };

Listing listingOf(int code) {
  switch (code) {
    case cgm::kBeginMetafile:
    case cgm::kBeginPicture:
    case cgm::kMetafileDescription:
      return Listing::String;
    case cgm::kPolyline:
    case cgm::kPolygon:
      return Listing::Points;
    case cgm::kMetafileElementsList:
      return Listing::ElementsList;
    case cgm::kEndMetafile:
      return Listing::End;
    case cgm::kInteriorStyle:
      return Listing::OneValue;
    default:  // Application Data and every other code
      return Listing::Integers;
  }
}

class Lister {
 public:
  Lister(std::FILE* in, std::FILE* out, std::FILE* warnings)
      : in_(in), text_(out), warnings_(warnings) {}

  int run() {
    cgm::ElementHeader header;
    bool first = true;
    for (;;) {
      cgm::ReadStatus status = cgm::ReadCode(in_, header);
      if (first && (status != cgm::ReadStatus::Ok || header.code != cgm::kBeginMetafile)) {
        return kNotListed;
      }
      first = false;
      if (status == cgm::ReadStatus::Partitioned) return kNotListed;
      if (status != cgm::ReadStatus::Ok) return kCutShort;
      Parameters p(in_, header.length);
      cgm::appendCodeLine(text_.buffer(), header.code, "");
      text_.lineEnd();
      Listing kind = listingOf(header.code);
      switch (kind) {
        case Listing::String:
          if (!listString(p, header.code)) return kNotListed;
          break;
        case Listing::Integers:
        case Listing::End:
          listIntegers(p);
          break;
        case Listing::Points:
          listPoints(p);
          break;
        case Listing::ElementsList:
          listElementsList(p);
          break;
        case Listing::OneValue:
          listOneValue(p);
          break;
      }
      if (kind == Listing::End) {
        // Nothing after End Metafile is read.
        if (p.wasCut()) return kCutShort;
        text_.buffer() += ".gbox";
        text_.lineEnd();
        cgm::appendBoxLine(text_.buffer(), global_, "");
        text_.lineEnd();
        return kListed;
      }
      p.skipRest();
      if (p.wasCut()) return kCutShort;
    }
  }

 private:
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
    std::string& out = text_.buffer();
    std::size_t start = out.size();
    bool ended = false;
    for (int i = 0, b; i < toRead && p.byte(b); ++i) {
      if (b == 0) ended = true;
      if (!ended) out.push_back(static_cast<char>(b));
    }
    if (out.size() > start && out[start] == '.') {
      warnDirective(code, std::string_view(out).substr(start));
    }
    text_.lineEnd();
    return true;
  }

  // A string line that begins with a full stop is read back as a directive line.
  void warnDirective(int code, std::string_view string) {
    if (warnings_ == nullptr) return;
    std::string_view name = cgm::codeName(code);
    std::fprintf(warnings_,
                 "mflist: warning: the string of element %d (%.*s) begins with \".\" and is "
                 "read back as a directive: \"%.*s\"\n",
                 code, static_cast<int>(name.size()), name.data(), static_cast<int>(string.size()),
                 string.data());
  }

  void listIntegers(Parameters& p) {
    std::string& out = text_.buffer();
    int n = 0;
    for (int16_t w; p.word(w);) {
      cgm::appendValue(out, w);
      if (++n % 8 == 0) {
        text_.lineEnd();
      } else {
        out.push_back('\t');
      }
    }
    if (n % 8 != 0) text_.lineEnd();
  }

  void listPoints(Parameters& p) {
    cgm::Box box;
    std::string& out = text_.buffer();
    while (p.wordsLeft() >= 2) {
      int16_t x, y;
      if (!p.word(x) || !p.word(y)) break;
      cgm::appendValue(out, x);
      out.push_back('\t');
      cgm::appendValue(out, y);
      text_.lineEnd();
      box.add(x, y);
    }
    out += ".obox";
    text_.lineEnd();
    cgm::appendBoxLine(out, box, "");
    text_.lineEnd();
    global_.fold(box);
  }

  void listElementsList(Parameters& p) {
    int16_t count;
    if (!p.word(count)) return;  // the count word is not used
    std::string& out = text_.buffer();
    while (p.wordsLeft() >= 2) {
      int16_t cls, id;
      if (!p.word(cls) || !p.word(id)) break;
      int code = cls * 100 + id;
      cgm::appendValue(out, code);
      out += "\t# ";
      out += cgm::codeName(code);
      text_.lineEnd();
    }
  }

  void listOneValue(Parameters& p) {
    int16_t w;
    if (!p.word(w)) return;
    cgm::appendValue(text_.buffer(), w);
    text_.lineEnd();
  }

  std::FILE* in_;
  Text text_;
  std::FILE* warnings_;
  cgm::Box global_;
};

}  // namespace

int listMetafile(std::FILE* in, std::FILE* out, std::FILE* warnings) {
  return Lister(in, out, warnings).run();
}

}  // namespace mflist
