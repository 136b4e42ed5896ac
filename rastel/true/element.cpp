#include "rastel/true/element.h"

namespace rastel::truecolour {

namespace {

/// Reads one big-endian word; false at the end of the input.
bool word(std::FILE* in, int& value) {
  int hi = std::getc(in);
  if (hi == EOF) return false;
  int lo = std::getc(in);
  if (lo == EOF) return false;
  value = (hi << 8) | lo;
  return true;
}

/// Appends `count` bytes and skips the pad byte of an odd count; false when the input ends.
bool appendBytes(std::FILE* in, size_t count, std::vector<uint8_t>& data) {
  size_t start = data.size();
  data.resize(start + count);
  if (count > 0 && std::fread(data.data() + start, 1, count, in) != count) return false;
  if (count % 2 == 1 && std::getc(in) == EOF) return false;
  return true;
}

}  // namespace

ElementRead readElement(std::FILE* in, Element& element) {
  element.data.clear();
  int c = std::getc(in);
  if (c == EOF) return ElementRead::End;
  int lo = std::getc(in);
  if (lo == EOF) return ElementRead::Truncated;
  int header = (c << 8) | lo;
  element.code = (header >> 12) * 100 + ((header >> 5) & 0x7F);
  int length = header & 0x1F;
  if (length != 31) {
    return appendBytes(in, static_cast<size_t>(length), element.data) ? ElementRead::Ok
                                                                      : ElementRead::Truncated;
  }
  for (;;) {
    int lengthWord = 0;
    if (!word(in, lengthWord)) return ElementRead::Truncated;
    auto count = static_cast<size_t>(lengthWord & 0x7FFF);
    if (element.data.size() + count > kMaxElementBytes) return ElementRead::TooLarge;
    if (!appendBytes(in, count, element.data)) return ElementRead::Truncated;
    if ((lengthWord & 0x8000) == 0) return ElementRead::Ok;
  }
}

}  // namespace rastel::truecolour
