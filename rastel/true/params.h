// A cursor over one element's parameter bytes that reads the parameter types at the
// precisions in force. Reading past the end yields zeros and clears ok().
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "rastel/true/precision.h"

namespace rastel::truecolour {

/// A point in VDC.
struct Point {
  double x = 0, y = 0;  ///< VDC
};

/// A direct colour as its raw components.
struct DirectColour {
  uint32_t r = 0, g = 0, b = 0;  ///< red, green, blue
};

/// Reads parameters in order; every read stays inside the bytes given.
class Params {
 public:
  Params(std::span<const uint8_t> data, const Precisions& precisions)
      : data_(data), p_(precisions) {}

  int e();            ///< enumerated: 16 bits, signed
  long i();           ///< integer at Integer Precision
  long ix();          ///< index at Index Precision
  uint32_t ci();      ///< colour index at Colour Index Precision
  DirectColour cd();  ///< direct colour at Colour Precision
  double r();         ///< real at Real Precision
  double vdc();       ///< VDC at the VDC type and its precision
  Point p();          ///< point: two VDC
  std::string sf();   ///< string: count byte (or long form), then the characters
  /// An unsigned field of `bits` bits (1, 2, 4, 8, 16, 24 or 32), packed from the bit position.
  uint32_t bitsField(int bits);
  /// Moves to the next 16-bit boundary from the start of the parameters (packed rows).
  void alignWord();
  /// Moves to the next byte boundary.
  void alignByte();

  /// The precisions the parameters are read at.
  const Precisions& precisions() const { return p_; }
  bool ok() const { return ok_; }                             ///< no read ran past the end
  bool atEnd() const { return bitPos_ >= 8 * data_.size(); }  ///< every byte taken
  /// Bytes not read yet.
  size_t remaining() const { return atEnd() ? 0 : data_.size() - (bitPos_ + 7) / 8; }

 private:
  int64_t signedField(int bits);
  double realOf(const RealFormat& format);

  std::span<const uint8_t> data_;
  const Precisions& p_;
  size_t bitPos_ = 0;
  bool ok_ = true;
};

}  // namespace rastel::truecolour
