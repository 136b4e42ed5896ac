#include "formats/encoding.h"

namespace cgm {

Kind builderKind(int code) {
  switch (code) {
    case kBeginMetafile:
    case kBeginPicture:
    case kMetafileDescription:
      return Kind::String;
    case kEndMetafile:
      return Kind::End;
    case kMetafileElementsList:
      return Kind::ElementsList;
    case kPolyline:
    case kPolygon:
      return Kind::PointList;
    default:
      return Kind::IntegerList;
  }
}

bool readWord(std::FILE* in, int16_t& word) {
  int hi = getc_unlocked(in);
  if (hi == EOF) return false;
  int lo = getc_unlocked(in);
  if (lo == EOF) return false;
  word = static_cast<int16_t>(static_cast<uint16_t>((hi << 8) | lo));
  return true;
}

bool writeWord(std::FILE* out, int16_t word) {
  auto u = static_cast<uint16_t>(word);
  std::putc(u >> 8, out);
  std::putc(u & 0xFF, out);
  return !std::ferror(out);
}

ReadStatus ReadCode(std::FILE* in, ElementHeader& header) {
  int first = getc_unlocked(in);
  if (first == EOF) return ReadStatus::End;
  int second = getc_unlocked(in);
  if (second == EOF) return ReadStatus::Truncated;
  HeaderWord h = splitHeaderWord(static_cast<uint16_t>((first << 8) | second));
  header.code = h.cls * 100 + h.identifier;
  int length = h.lengthField;
  if (length == 31) {
    int16_t word;
    if (!readWord(in, word)) return ReadStatus::Truncated;
    auto u = static_cast<uint16_t>(word);
    if (u & kPartitionFlag) return ReadStatus::Partitioned;
    length = u;
  }
  header.length = length + (length & 1);
  return ReadStatus::Ok;
}

bool writeHeader(std::FILE* out, int code, int length) {
  if (length < 31) return writeWord(out, static_cast<int16_t>(makeHeaderWord(code, length)));
  writeWord(out, static_cast<int16_t>(makeHeaderWord(code, 31)));
  return writeWord(out, static_cast<int16_t>(length + (length & 1)));
}

bool writeString(std::FILE* out, std::string_view text) {
  std::putc(static_cast<unsigned char>(text.size()), out);
  std::fwrite(text.data(), 1, text.size(), out);
  if ((1 + text.size()) % 2 != 0) std::putc(0, out);
  return !std::ferror(out);
}

bool writeWordElement(std::FILE* out, int code, const int16_t* words, size_t count) {
  writeHeader(out, code, static_cast<int>(2 * count));
  for (size_t i = 0; i < count; ++i) writeWord(out, words[i]);
  return !std::ferror(out);
}

bool writeStringElement(std::FILE* out, int code, std::string_view text) {
  writeHeader(out, code, static_cast<int>(1 + text.size()));
  return writeString(out, text);
}

}  // namespace cgm
