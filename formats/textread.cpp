#include "formats/textread.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace cgm {

namespace {

// Large enough that refills are rare; must exceed kMaxLineLength + 2 by far.
constexpr std::size_t kBufferSize = 256 * 1024;

// The directive words, in the order they are compared.
struct DirectiveWord {
  std::string_view word;
  Directive kind;
};
constexpr std::array<DirectiveWord, 6> kDirectiveWords{{
    {"code", Directive::Code},
    {"obox", Directive::Obox},
    {"gbox", Directive::Gbox},
    {"tran", Directive::Tran},
    {"scal", Directive::Scal},
    {"rota", Directive::Rota},
}};

}  // namespace

namespace detail {

long saturatedDigits(const char* first, const char* last) {
  constexpr long kIntMax = std::numeric_limits<int32_t>::max();
  long magnitude = 0;
  for (const char* r = first; r < last && magnitude <= kIntMax; ++r) {
    magnitude = magnitude * 10 + (*r - '0');
  }
  return magnitude > kIntMax ? kIntMax + 1 : magnitude;
}

}  // namespace detail

LineReader::LineReader(std::FILE* in)
    : in_(in),
      storage_(new char[kFeedBlock + kBufferSize + kLineReadAhead]),
      buffer_(storage_.get() + kFeedBlock) {
  std::memset(storage_.get(), 0, kFeedBlock + kLineReadAhead);
}

void LineReader::refill() {
  std::size_t left = end_ - begin_;
  if (left > 0 && begin_ > 0) std::memmove(buffer_, buffer_ + begin_, left);
  begin_ = 0;
  end_ = left;
  // Pipes hand out short reads: read until a whole window is there or the input ends.
  while (!atEnd_ && end_ < kFilled) {
    std::size_t got = std::fread(buffer_ + end_, 1, kBufferSize - end_, in_);
    end_ += got;
    // A short read that met the end of the input ends it: a terminal's Ctrl-D
    // is read once, and asking again would wait for another.
    if (got == 0 || std::feof(in_) || std::ferror(in_)) {
      atEnd_ = true;
      failed_ = std::ferror(in_) != 0;
    }
  }
  // What a line's read-ahead loads beyond the text read is set, if meaningless.
  std::memset(buffer_ + end_, 0, kLineReadAhead);
}

bool LineReader::nextSlow(std::string_view& line) {
  // The inline path ends here once fewer than kFilled bytes are left, as it
  // stops a block short of the end of the buffer and a window after begin_.
  if (end_ - begin_ < kFilled && !atEnd_) refill();
  // The line feeds are marked afresh from the next line on.
  feeds_ = 0;
  if (begin_ == end_) {
    scanned_ = begin_;
    return false;
  }

  const char* start = buffer_ + begin_;
  std::size_t available = end_ - begin_;
  std::size_t window = available < kWindow ? available : kWindow;
  const void* lf = std::memchr(start, '\n', window);

  std::size_t length;    // content handed out
  std::size_t consumed;  // bytes taken from the buffer
  bool ended;            // the physical line ends with this piece
  if (lf != nullptr) {
    std::size_t at = static_cast<const char*>(lf) - start;
    length = (at > 0 && start[at - 1] == '\r') ? at - 1 : at;
    consumed = at + 1;
    ended = true;
  } else if (atEnd_ && available <= kMaxLineLength + 1) {
    // The last line of the input, without a line end.
    length = (available > 0 && start[available - 1] == '\r') ? available - 1 : available;
    consumed = available;
    ended = true;
  } else {
    length = kMaxLineLength + 1;  // longer than a piece: cut below
    consumed = 0;
    ended = false;
  }
  if (length > kMaxLineLength) {
    length = kMaxLineLength;
    consumed = kMaxLineLength;
    ended = false;
  }

  line = std::string_view(start, length);
  begin_ += consumed;
  scanned_ = begin_;
  if (ended) ++endedLines_;
  lastEnded_ = ended;
  return true;
}

Directive directiveKind(std::string_view afterStop) {
  if (afterStop.size() < 4) return Directive::Unknown;
  std::string_view head = afterStop.substr(0, 4);
  for (const DirectiveWord& d : kDirectiveWords) {
    if (head == d.word) return d.kind;
  }
  return Directive::Unknown;
}

long directiveNumber(std::string_view line) {
  const char* p = line.data();
  const char* end = p + line.size();
  while (p < end && !detail::blank(*p)) ++p;
  p = detail::skipBlanks(p, end);
  long value = 0;
  return detail::readSignedDigits(p, end, value) ? value : 0;
}

int scanReals(std::string_view line, std::span<float> out) {
  std::size_t pos = 0;
  int count = 0;
  for (float& slot : out) {
    pos = static_cast<std::size_t>(
        detail::skipBlanks(line.data() + pos, line.data() + line.size()) - line.data());
    // from_chars takes a minus sign but no plus sign.
    std::size_t digits = pos;
    if (digits < line.size() && line[digits] == '+') ++digits;
    if (digits < line.size() && line[digits] == '-' && digits != pos) break;
    float value = 0;
    auto [end, error] = std::from_chars(line.data() + digits, line.data() + line.size(), value,
                                        std::chars_format::general);
    if (error != std::errc() || !std::isfinite(value)) break;
    slot = value;
    pos = static_cast<std::size_t>(end - line.data());
    ++count;
  }
  return count;
}

}  // namespace cgm
