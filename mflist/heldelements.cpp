#include "mflist/heldelements.h"

#include <cstdint>
#include <cstring>

#include "formats/elements.h"
#include "formats/encoding.h"

namespace mflist {
namespace {

// The line end as two bytes stored at once.
constexpr uint16_t kCrLf = '\r' | '\n' << 8;

/// The text pointer of a run of lines: lines are put at `at`, and once a
/// line's end reaches the block's due mark, the block goes out.
struct Lines {
  Text& text;
  char* at;
  const char* due;

  explicit Lines(Text& t) : text(t), at(t.at()), due(t.due()) {}
  ~Lines() { text.moveTo(at); }
  Lines(const Lines&) = delete;
  Lines& operator=(const Lines&) = delete;

  void ended() {
    if (at >= due) {
      text.moveTo(at);
      text.flushIfFull();
      at = text.at();
      due = text.due();
    }
  }
  void field(const uint64_t* fields, unsigned word) {
    std::memcpy(at, &fields[word], 8);
    at += 8;
  }
  void lineEnd() {
    std::memcpy(at, &kCrLf, 2);
    at += 2;
    ended();
  }
  /// Ends a line whose last field's tab is replaced by the line end.
  void lineEndAfterField() {
    std::memcpy(at - 1, &kCrLf, 2);
    at += 1;
    ended();
  }
};

unsigned wordAt(const unsigned char* p) { return static_cast<unsigned>(p[0] << 8 | p[1]); }

// Eight fields to a line, the eighth's tab turned into the line end; a last
// line of fewer than eight ends in a tab and the line end.
void integers(Lines& out, const uint64_t* fields, const unsigned char* p, std::size_t words) {
  for (; words >= 8; words -= 8, p += 16) {
    for (int i = 0; i < 8; ++i) out.field(fields, wordAt(p + 2 * i));
    out.lineEndAfterField();
  }
  if (words == 0) return;
  for (std::size_t i = 0; i < words; ++i) out.field(fields, wordAt(p + 2 * i));
  out.lineEnd();
}

// One point a line, then ".obox" and the box line.
void points(Lines& out, const uint64_t* fields, const unsigned char* p, std::size_t count,
            cgm::Box& global) {
  constexpr uint64_t kLastByte = uint64_t{0xFF} << 56;
  cgm::Box box;
  for (std::size_t i = 0; i < count; ++i, p += 4) {
    unsigned ux = wordAt(p), uy = wordAt(p + 2);
    uint64_t second = (fields[uy] & ~kLastByte) | uint64_t{'\r'} << 56;
    std::memcpy(out.at, &fields[ux], 8);
    std::memcpy(out.at + 8, &second, 8);
    out.at[16] = '\n';
    out.at += 17;
    box.add(static_cast<int16_t>(ux), static_cast<int16_t>(uy));
    out.ended();
  }
  std::memcpy(out.at, ".obox\r\n", 7);
  out.at += 7;
  out.ended();
  for (int v : {box.minX, box.minY, box.maxX, box.maxY}) {
    out.field(fields, static_cast<uint16_t>(v));
  }
  out.lineEndAfterField();
  global.fold(box);
}

}  // namespace

std::size_t listHeld(std::span<const unsigned char> bytes, Text& text, CodeLines& codes,
                     const cgm::ValueFields& fieldTable, cgm::Box& global) {
  const uint64_t* fields = fieldTable.data();
  const unsigned char* p = bytes.data();
  const unsigned char* const end = p + bytes.size();
  Lines out(text);
  while (end - p >= 2) {
    const unsigned word = wordAt(p);
    std::size_t headerBytes = 2;
    std::size_t size = word & 0x1F;
    if (size == cgm::kLongFormLength) {
      if (end - p < 4) break;
      const unsigned lengthWord = wordAt(p + 2);
      if ((lengthWord & cgm::kPartitionFlag) != 0) break;
      size = lengthWord;
      headerBytes = 4;
    }
    const std::size_t length = size + (size & 1);
    if (static_cast<std::size_t>(end - p) < headerBytes + length) break;
    const CodeLines::Line& line =
        codes.of(static_cast<int>((word >> 12) * 100 + ((word >> 5) & 0x7F)));
    const cgm::ListerKind kind = line.lister;
    if (kind != cgm::ListerKind::Integers && kind != cgm::ListerKind::Points &&
        kind != cgm::ListerKind::OneValue) {
      break;
    }
    std::memcpy(out.at, line.text, CodeLines::kCopy);
    out.at += line.size;
    out.ended();
    const unsigned char* values = p + headerBytes;
    if (kind == cgm::ListerKind::Integers) {
      integers(out, fields, values, length / 2);
    } else if (kind == cgm::ListerKind::Points) {
      points(out, fields, values, length / 4, global);
    } else if (length >= 2) {
      out.field(fields, wordAt(values));
      out.lineEndAfterField();
    }
    p += headerBytes + length;
  }
  return static_cast<std::size_t>(p - bytes.data());
}

}  // namespace mflist
