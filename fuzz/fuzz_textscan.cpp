// The fast paths for the lister's seven-column fields and code lines against
// the general scanners: wherever a fast path takes a line, both give the same
// values. The input is one data line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>

#include "formats/textread.h"
#include "tests/support/readahead.h"

namespace {

// Both scanners over the line with room for `slots` values.
void compare(std::string_view line, std::size_t slots) {
  long fast[8] = {};
  long general[8] = {};
  int n = cgm::scanFields(line, std::span<long>(fast, slots));
  if (n < 0) return;  // not of the lister's form: the general scanner alone reads it
  int m = cgm::scanIntegers(line, std::span<long>(general, slots));
  if (n != m) std::abort();
  for (int i = 0; i < n; ++i) {
    if (fast[i] != general[i]) std::abort();
  }
}

// The fast path for point lines against the general scanner over two values:
// it takes exactly the lines that the field path scans to two values of at
// most five digits that both are words, and gives the words of those values.
// `ahead` is the line followed by its read-ahead.
void compareWordPair(std::string_view line, std::string_view ahead) {
  int16_t first = 0, second = 0;
  bool fast = cgm::scanWordPair(ahead, first, second);
  long fields[2] = {};
  int16_t a = 0, b = 0;
  bool words = cgm::scanFields(line, std::span<long>(fields, 2)) == 2 &&
               cgm::toWord(fields[0], a) && cgm::toWord(fields[1], b);
  // Six or seven digits stand in the first two columns of a field.
  auto wide = [&](std::size_t column) {
    return line.substr(column, 2).find_first_of("0123456789") != std::string_view::npos;
  };
  bool narrow = words && !wide(0) && !wide(cgm::kFieldWidth + 1);
  if (fast != narrow) std::abort();
  if (!fast) return;
  long general[2] = {};
  if (cgm::scanIntegers(line, std::span<long>(general, 2)) != 2) std::abort();
  if (!cgm::toWord(general[0], a) || !cgm::toWord(general[1], b)) std::abort();
  if (first != a || second != b) std::abort();
}

// The fast path for value lines against the plain scanner's reading of them,
// and that reading against the general scanner: the same count and words.
void compareWordFields(std::string_view line, std::string_view ahead) {
  int16_t fast[cgm::kLineFields] = {};
  int16_t plain[cgm::kLineFields] = {};
  int n = cgm::scanWordFields(ahead, fast);
  if (n != cgm::detail::wordFieldsByScanner(line, plain)) std::abort();
  if (n < 0) return;
  long general[cgm::kLineFields] = {};
  if (cgm::scanIntegers(line, std::span<long>(general, cgm::kLineFields)) != n) std::abort();
  for (int i = 0; i < n; ++i) {
    int16_t w = 0;
    if (fast[i] != plain[i] || !cgm::toWord(general[i], w) || w != fast[i]) std::abort();
  }
}

// The fast path for code lines against the general directive path: a code
// line it takes is a code directive with the code it gives.
void compareCodeLine(std::string_view line, std::string_view ahead) {
  int code = -1;
  if (!cgm::scanCodeLine(ahead, code)) return;
  if (cgm::directiveKind(line.substr(1)) != cgm::Directive::Code) std::abort();
  if (cgm::directiveNumber(line) != code || code < 0 || code > 999) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > cgm::kMaxLineLength) return 0;
  // A buffer of exactly the line's size, so that a read past it is caught.
  std::unique_ptr<char[]> copy(new char[size == 0 ? 1 : size]);
  if (size > 0) std::memcpy(copy.get(), data, size);
  std::string_view line(copy.get(), size);
  for (std::size_t slots : {1, 2, 8}) compare(line, slots);
  // The fast paths load the line's read-ahead: whatever it holds, they must
  // judge the line alone.
  for (char filler : kt::kReadAheadFillers) {
    kt::ReadAhead ahead(line, filler);
    compareWordPair(line, ahead.line());
    compareWordFields(line, ahead.line());
    compareCodeLine(line, ahead.line());
  }
  return 0;
}
