/*
 * Decodes parameter bytes into numbers, points, colours and strings through one shared bit cursor,
 * highest bit first. The numeric readers all end in bitsField, which moves the cursor and catches
 * an overrun. Once ok() is false it stays false, so a caller can read several values and test it
 * once.
 */
#include "rastel/true/params.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace rastel::truecolour {

uint32_t Params::bitsField(int bits) {
  // A field that does not fit is refused whole, and the cursor jumps to the end so that loops on
  // remaining() stop.
  if (bitPos_ + static_cast<size_t>(bits) > 8 * data_.size()) {
    ok_ = false;
    bitPos_ = 8 * data_.size();
    return 0;
  }
  uint32_t value = 0;
  if (bits % 8 == 0 && bitPos_ % 8 == 0) {
    for (int k = 0; k < bits / 8; ++k) value = (value << 8) | data_[bitPos_ / 8 + k];
    bitPos_ += static_cast<size_t>(bits);
    return value;
  }
  for (int k = 0; k < bits; ++k, ++bitPos_) {
    value = (value << 1) | ((data_[bitPos_ / 8] >> (7 - bitPos_ % 8)) & 1u);
  }
  return value;
}

void Params::alignWord() {
  // Bit 17 moves to 32 and bit 16 stays; the cap matters for an odd byte count, as 3 bytes end at
  // bit 24.
  bitPos_ = (bitPos_ + 15) / 16 * 16;
  if (bitPos_ > 8 * data_.size()) bitPos_ = 8 * data_.size();
}

void Params::alignByte() { bitPos_ = (bitPos_ + 7) / 8 * 8; }

int64_t Params::signedField(int bits) {
  uint32_t raw = bitsField(bits);
  if (bits >= 32) return static_cast<int32_t>(raw);
  uint32_t sign = 1u << (bits - 1);
  // Sign extension: 0xFFFE at 16 bits gives 32766 - 32768 = -2.
  return static_cast<int64_t>(raw ^ sign) - static_cast<int64_t>(sign);
}

int Params::e() { return static_cast<int>(signedField(16)); }
long Params::i() { return static_cast<long>(signedField(p_.integer)); }
long Params::ix() { return static_cast<long>(signedField(p_.index)); }
uint32_t Params::ci() { return bitsField(p_.colourIndex); }

DirectColour Params::cd() {
  DirectColour c;
  c.r = bitsField(p_.colour);
  c.g = bitsField(p_.colour);
  c.b = bitsField(p_.colour);
  return c;
}

double Params::realOf(const RealFormat& format) {
  if (format.fixed) {
    int half = format.bits / 2;
    double whole = static_cast<double>(signedField(half));
    double fraction = static_cast<double>(bitsField(half));
    // The fraction is unsigned, so -1.5 in 16/16 form is -2 + 32768/65536.
    return whole + fraction / (half == 16 ? 65536.0 : 4294967296.0);
  }
  if (format.bits == 32) return static_cast<double>(std::bit_cast<float>(bitsField(32)));
  uint64_t hi = bitsField(32), lo = bitsField(32);
  return std::bit_cast<double>((hi << 32) | lo);
}

double Params::r() { return realOf(p_.real); }

double Params::vdc() {
  if (p_.vdcReal) return realOf(p_.vdcRealFormat);
  return static_cast<double>(signedField(p_.vdcInteger));
}

Point Params::p() {
  Point point;
  point.x = vdc();
  point.y = vdc();
  return point;
}

std::string Params::sf() {
  alignByte();
  size_t count = bitsField(8);
  bool more = false;
  if (count == 255) {
    // Long form: the low 15 bits are the length, and the top bit says that another chunk follows.
    uint32_t lengthWord = bitsField(16);
    more = (lengthWord & 0x8000) != 0;
    count = lengthWord & 0x7FFF;
  }
  std::string text;
  for (;;) {
    size_t start = bitPos_ / 8;
    size_t take = std::min(count, data_.size() - start);
    text.append(reinterpret_cast<const char*>(data_.data() + start), take);
    bitPos_ += 8 * take;
    // A string cut short keeps the characters that are there.
    if (take < count) ok_ = false;
    if (!more || !ok_) break;
    uint32_t lengthWord = bitsField(16);
    more = (lengthWord & 0x8000) != 0;
    count = lengthWord & 0x7FFF;
  }
  return text;
}

}  // namespace rastel::truecolour
