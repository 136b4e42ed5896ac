/*
 * Converts PCXHEADER to and from its disk bytes without relying on the struct's memory layout. One
 * field list drives both directions: headerBytes passes each field to a Cursor, parseHeader to a
 * Reader, and the overload picked by the field's type decides how many bytes move.
 */
#include "platform/pcx/header.h"

#include <algorithm>

namespace pcx {
namespace {

// Walks the header bytes field by field, in either direction.
struct Cursor {
  uint8_t* at;
  void put(uint8_t v) { *at++ = v; }
  void put(uint16_t v) {
    put(static_cast<uint8_t>(v & 0xFF));
    put(static_cast<uint8_t>(v >> 8));
  }
  template <size_t N>
  void put(const uint8_t (&v)[N]) {
    at = std::copy(v, v + N, at);
  }
};

struct Reader {
  const uint8_t* at;
  void get(uint8_t& v) { v = *at++; }
  void get(uint16_t& v) {
    // Bytes 34h 12h read as 1234h on any host.
    v = static_cast<uint16_t>(at[0] | at[1] << 8);
    at += 2;
  }
  template <size_t N>
  void get(uint8_t (&v)[N]) {
    std::copy(at, at + N, v);
    at += N;
  }
};

// Visits every field in file order.
template <typename H, typename F>
void fields(H& h, F&& f) {
  // This order is the disk layout, and the sizes must total 128 to fit the buffer: 4 + 12 + 48 +
  // 10 + 54.
  f(h.manuf), f(h.hard), f(h.encod), f(h.bitpx);
  f(h.x1), f(h.y1), f(h.x2), f(h.y2), f(h.hres), f(h.vres);
  f(h.clrma);
  f(h.vmode), f(h.nplanes), f(h.bplin), f(h.palinfo), f(h.shres), f(h.svres);
  f(h.xtra);
}

}  // namespace

std::array<uint8_t, kHeaderSize> headerBytes(const PCXHEADER& header) {
  std::array<uint8_t, kHeaderSize> bytes{};
  Cursor c{bytes.data()};
  fields(header, [&](const auto& v) { c.put(v); });
  return bytes;
}

PCXHEADER parseHeader(const uint8_t* bytes) {
  PCXHEADER header;
  Reader r{bytes};
  fields(header, [&](auto& v) { r.get(v); });
  return header;
}

}  // namespace pcx
