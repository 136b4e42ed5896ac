#include "mfbuild/transform.h"

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>

namespace mfbuild {

// Sums are formed exactly in double precision and rounded once to single
// precision; the compiler must not keep or fuse intermediate results.
static_assert(FLT_EVAL_METHOD == 0, "float arithmetic must not be kept in higher precision");

namespace {

// A double sum split into its rounded value and the exact error: a + b == hi + lo.
struct Split {
  double hi;
  double lo;
};

Split twoSum(double a, double b) {
  double hi = a + b;
  double bb = hi - a;
  double lo = (a - (hi - bb)) + (b - bb);
  return {hi, lo};
}

// Rounds hi + lo (hi the nearest double to the sum, or the sum exactly with lo
// zero) once to single precision. The double is first rounded to odd: an inexact
// sum takes the odd one of its two neighbouring doubles, which keeps the sticky
// information so that the final rounding to 24 bits is the correct one.
float roundOnce(double hi, double lo) {
  if (hi == 0.0) return static_cast<float>(lo);
  if (lo != 0.0 && std::isfinite(hi) && (std::bit_cast<uint64_t>(hi) & 1) == 0) {
    hi = std::nextafter(hi, lo > 0.0 ? INFINITY : -INFINITY);
  }
  return static_cast<float>(hi);
}

// a + b rounded once to single precision (a and b exact doubles).
float roundedSum(double a, double b) {
  Split s = twoSum(a, b);
  return roundOnce(s.hi, s.lo);
}

// a + b + c rounded once to single precision. The three error terms are gathered
// so that the exact sum is hi + lo with hi its nearest double and lo of the
// sign of the remainder.
float roundedSum(double a, double b, double c) {
  if (!std::isfinite(a) || !std::isfinite(b) || !std::isfinite(c)) {
    return static_cast<float>(a + b + c);
  }
  Split ab = twoSum(a, b);           // a + b = ab.hi + ab.lo
  Split h = twoSum(ab.hi, c);        // sum = h.hi + h.lo + ab.lo
  Split err = twoSum(h.lo, ab.lo);   // sum = h.hi + err.hi + err.lo
  Split top = twoSum(h.hi, err.hi);  // sum = top.hi + top.lo + err.lo
  double rest = top.lo != 0.0 ? top.lo : err.lo;
  return roundOnce(top.hi, rest);
}

// M = M x T, k from 0 to 2: each partial sum is rounded to single precision, the
// product inside it (exact in double) is not.
void compose(Transform& t, const Transform& step) {
  Transform r;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      float sum = 0.0f;
      for (int k = 0; k < 3; ++k) {
        double product = static_cast<double>(t.m[i][k]) * static_cast<double>(step.m[k][j]);
        sum = roundedSum(static_cast<double>(sum), product);
      }
      r.m[i][j] = sum;
    }
  }
  t = r;
}

// Rounds half away from zero and keeps the low 16 bits as a two's-complement value.
int16_t toCoordinate(float u) {
  if (!std::isfinite(u)) return 0;
  // The half is added in double precision, where the sum is exact: in single
  // precision 0.49999997 + 0.5 would round up to 1.
  double wide = u;
  double rounded = wide >= 0.0 ? wide + 0.5 : wide - 0.5;
  // Within 64 bits the conversion truncates towards zero; beyond, fmod keeps
  // the low bits exactly (and far more slowly).
  constexpr double kExact = 9.0e18;
  int64_t whole = std::fabs(rounded) < kExact
                      ? static_cast<int64_t>(rounded)
                      : static_cast<int64_t>(std::fmod(std::trunc(rounded), 65536.0));
  return static_cast<int16_t>(static_cast<uint16_t>(whole & 0xFFFF));
}

}  // namespace

void translateBy(Transform& t, float dx, float dy) {
  Transform step;
  step.m[2][0] = dx;
  step.m[2][1] = dy;
  compose(t, step);
}

void scaleBy(Transform& t, float sx, float sy) {
  Transform step;
  step.m[0][0] = sx;
  step.m[1][1] = sy;
  compose(t, step);
}

// Degrees times the conversion constant 0.0174532 (174532 / 10^7), rounded once
// to single precision: the product by 174532 is exact in double, and the
// remainder of the division by 10^7 tells on which side of the quotient the
// exact value lies.
float degreesToRadians(float degrees) {
  double scaled = static_cast<double>(degrees) * kRadianNumerator;
  double q = scaled / kRadianDenominator;
  double remainder = std::fma(-q, kRadianDenominator, scaled);
  return roundOnce(q, remainder);
}

void rotateBy(Transform& t, float degrees) {
  float a = degreesToRadians(degrees);
  auto c = static_cast<float>(std::cos(static_cast<double>(a)));
  auto s = static_cast<float>(std::sin(static_cast<double>(a)));
  Transform step;
  step.m[0][0] = c;
  step.m[0][1] = s;
  step.m[1][0] = -s;
  step.m[1][1] = c;
  compose(t, step);
}

Point16 mapPoint(const Transform& t, int x, int y) {
  // Each product of a 16-bit integer and a single-precision value is exact in double.
  auto dx = static_cast<double>(x);
  auto dy = static_cast<double>(y);
  float u = roundedSum(dx * t.m[0][0], dy * t.m[1][0], static_cast<double>(t.m[2][0]));
  float v = roundedSum(dx * t.m[0][1], dy * t.m[1][1], static_cast<double>(t.m[2][1]));
  return {toCoordinate(u), toCoordinate(v)};
}

}  // namespace mfbuild
