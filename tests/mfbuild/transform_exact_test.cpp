// The transforms against an exact model: numbers held as big dyadic values
// (an integer times a power of two), rounded to single precision only where the
// builder rounds: the angle in radians, each partial sum of a composition, and
// each mapped coordinate.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "mfbuild/transform.h"

namespace {

// magnitude (little-endian 32-bit limbs) * 2^exponent, with a sign.
struct Exact {
  // Has no meaning for zero: add can leave it set when two numbers cancel, so test for empty limbs
  // instead.
  bool negative = false;
  std::vector<uint32_t> limbs;  // no leading zero limbs; empty for zero
  int exponent = 0;
};

// Each magnitude must pass through here before use: compareMagnitude ranks by limb count first,
// and bitLength counts the leading zeros of the top limb, which is undefined for a zero limb.
void trim(std::vector<uint32_t>& v) {
  while (!v.empty() && v.back() == 0) v.pop_back();
}

// Multiplies by 2^bits, for bits >= 0. Whole limbs become zeros at the low end and the rest is
// shifted with a carry: 33 bits give one zero limb and a shift by 1.
std::vector<uint32_t> shiftLeft(const std::vector<uint32_t>& v, int bits) {
  std::vector<uint32_t> r(static_cast<size_t>(bits / 32), 0);
  int s = bits % 32;
  uint32_t carry = 0;
  for (uint32_t limb : v) {
    // A shift of zero is treated apart, because the carry would then need limb >> 32, which is
    // undefined for a 32-bit value.
    r.push_back(s == 0 ? limb : (limb << s) | carry);
    carry = s == 0 ? 0 : limb >> (32 - s);
  }
  r.push_back(carry);
  trim(r);
  return r;
}

// Returns -1, 0 or 1. With no leading zero limbs the longer number is the larger; equal lengths
// are decided by the highest limb that differs.
int compareMagnitude(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  for (size_t i = a.size(); i-- > 0;) {
    if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
  }
  return 0;
}

std::vector<uint32_t> addMagnitude(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
  std::vector<uint32_t> r;
  uint64_t carry = 0;
  for (size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
    // Two limbs and a carry of at most 1 stay below 2^33, so the 64-bit sum cannot overflow. The
    // shorter number is read as if filled up with zeros.
    uint64_t s = carry + (i < a.size() ? a[i] : 0) + (i < b.size() ? b[i] : 0);
    r.push_back(static_cast<uint32_t>(s));
    carry = s >> 32;
  }
  r.push_back(static_cast<uint32_t>(carry));
  trim(r);
  return r;
}

// a - b for a >= b.
std::vector<uint32_t> subMagnitude(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
  std::vector<uint32_t> r;
  int64_t borrow = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    // The difference is signed so that a borrow shows as a negative value: 0 - 1 gives -1, stored
    // as 0xFFFFFFFF with a borrow of 1 from the next limb.
    int64_t d = static_cast<int64_t>(a[i]) - (i < b.size() ? b[i] : 0) - borrow;
    borrow = d < 0 ? 1 : 0;
    r.push_back(static_cast<uint32_t>(d + (borrow << 32)));
  }
  trim(r);
  return r;
}

// Exact for finite input, which is required. A float argument widens to double without loss.
Exact fromDouble(double d) {
  Exact e;
  if (d == 0) return e;
  e.negative = d < 0;
  int exp = 0;
  double m = std::frexp(std::fabs(d), &exp);
  // frexp gives a fraction in [0.5, 1), and 53 more bits make it an integer. For 1.0 that is 0.5
  // with exp 1, so the mantissa is 2^52 and the exponent -52.
  auto mantissa = static_cast<uint64_t>(std::ldexp(m, 53));
  e.limbs = {static_cast<uint32_t>(mantissa), static_cast<uint32_t>(mantissa >> 32)};
  trim(e.limbs);
  e.exponent = exp - 53;
  return e;
}

// Long multiplication limb by limb, with nothing rounded; signs and exponents combine separately.
Exact multiply(const Exact& a, const Exact& b) {
  Exact r;
  if (a.limbs.empty() || b.limbs.empty()) return r;
  std::vector<uint64_t> acc(a.limbs.size() + b.limbs.size() + 1, 0);
  for (size_t i = 0; i < a.limbs.size(); ++i) {
    uint64_t carry = 0;
    for (size_t j = 0; j < b.limbs.size(); ++j) {
      // The largest case is (2^32 - 1)^2 + 2 * (2^32 - 1) = 2^64 - 1, which just fits, because the
      // stored limb and the carry are both below 2^32.
      uint64_t t = acc[i + j] + static_cast<uint64_t>(a.limbs[i]) * b.limbs[j] + carry;
      acc[i + j] = t & 0xFFFFFFFFu;
      carry = t >> 32;
    }
    acc[i + b.limbs.size()] += carry;
  }
  for (uint64_t limb : acc) r.limbs.push_back(static_cast<uint32_t>(limb));
  trim(r.limbs);
  r.negative = a.negative != b.negative;
  r.exponent = a.exponent + b.exponent;
  return r;
}

// Brings both numbers to the lower exponent, which only shifts left and so loses no bit: 3 * 2^2 +
// 1 * 2^0 becomes 12 + 1 at exponent 0. With unlike signs the smaller magnitude is taken from the
// larger, as subMagnitude needs, and the larger one gives the sign.
Exact add(const Exact& a, const Exact& b) {
  if (a.limbs.empty()) return b;
  if (b.limbs.empty()) return a;
  int low = std::min(a.exponent, b.exponent);
  std::vector<uint32_t> ma = shiftLeft(a.limbs, a.exponent - low);
  std::vector<uint32_t> mb = shiftLeft(b.limbs, b.exponent - low);
  Exact r;
  r.exponent = low;
  if (a.negative == b.negative) {
    r.limbs = addMagnitude(ma, mb);
    r.negative = a.negative;
  } else if (compareMagnitude(ma, mb) >= 0) {
    r.limbs = subMagnitude(ma, mb);
    r.negative = a.negative;
  } else {
    r.limbs = subMagnitude(mb, ma);
    r.negative = b.negative;
  }
  return r;
}

int bitLength(const std::vector<uint32_t>& v) {
  if (v.empty()) return 0;
  // The limbs {0, 1} stand for 2^32: 32 * 1 + 32 - 31 = 33 bits.
  return static_cast<int>(32 * (v.size() - 1)) + 32 - __builtin_clz(v.back());
}

bool bitAt(const std::vector<uint32_t>& v, int i) {
  auto limb = static_cast<size_t>(i / 32);
  // Positions above the top limb read as zero. toFloat relies on this when a tiny value lies
  // wholly below the last bit it keeps.
  return limb < v.size() && ((v[limb] >> (i % 32)) & 1) != 0;
}

// Rounds to the nearest single-precision value, ties to even; `sticky` says
// that the true value lies a little above the magnitude given.
float toFloat(const Exact& e, bool sticky = false) {
  if (e.limbs.empty()) return 0.0f;
  int top = e.exponent + bitLength(e.limbs);  // value < 2^top
  // Single precision keeps 24 significant bits, but none below 2^-149, its smallest subnormal. For
  // 1 + 2^-24 the top is 1, so lsb is -23 and, with exponent -52, 29 bits are dropped.
  int lsb = std::max(top - 24, -149);         // exponent of the last kept bit
  int drop = lsb - e.exponent;
  uint64_t kept = 0;
  bool roundUp = false;
  // All bits fit, so nothing is rounded and `sticky` is not consulted. A caller that sets it must
  // supply more than 24 bits, as modelRadians does.
  if (drop <= 0) {
    for (int i = bitLength(e.limbs) - 1; i >= 0; --i)
      kept = (kept << 1) | (bitAt(e.limbs, i) ? 1 : 0);
    kept <<= -drop;
    lsb = e.exponent + drop;
    roundUp = false;
  } else {
    for (int i = bitLength(e.limbs) - 1; i >= drop; --i) {
      kept = (kept << 1) | (bitAt(e.limbs, i) ? 1 : 0);
    }
    bool half = bitAt(e.limbs, drop - 1);
    bool below = sticky;
    for (int i = 0; i < drop - 1 && !below; ++i) below = bitAt(e.limbs, i);
    // A set half bit rounds up if something lies below it, or if the kept value is odd. For 1 +
    // 2^-24 kept is 2^23, which is even, so the result stays 1 unless sticky is set.
    roundUp = half && (below || (kept & 1) != 0);
  }
  // This may carry kept to 2^24, which is still right: ldexp then gives the next power of two, and
  // the check below turns 2^128 into infinity.
  if (roundUp) ++kept;
  double magnitude = std::ldexp(static_cast<double>(kept), lsb);
  float f = magnitude > 3.4028234663852886e38 ? INFINITY : static_cast<float>(magnitude);
  return e.negative ? -f : f;
}

// degrees * 174532 / 10^7 rounded once: the quotient carried to far more bits
// than single precision, the remainder kept as a sticky bit.
float modelRadians(float degrees) {
  Exact scaled = multiply(fromDouble(degrees), fromDouble(174532));
  if (scaled.limbs.empty()) return 0.0f;
  // Three more limbs of fraction bits go in before the division; subtracting 96 from the exponent
  // below cancels the shift.
  std::vector<uint32_t> n = shiftLeft(scaled.limbs, 96);
  std::vector<uint32_t> q(n.size(), 0);
  uint64_t rem = 0;
  for (size_t i = n.size(); i-- > 0;) {
    // Long division from the highest limb down. The remainder stays below 10^7, so each quotient
    // digit fits in 32 bits.
    uint64_t cur = (rem << 32) | n[i];
    q[i] = static_cast<uint32_t>(cur / 10000000);
    rem = cur % 10000000;
  }
  trim(q);
  Exact quotient{scaled.negative, q, scaled.exponent - 96};
  return toFloat(quotient, rem != 0);
}

using Matrix = float[3][3];

// Replaces m by m * t, so the newest step acts last on a row vector (x, y, 1). The result is
// gathered in r because m is still read for the later columns and rows.
void modelCompose(Matrix& m, const Matrix& t) {
  Matrix r;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      float sum = 0.0f;
      for (int k = 0; k < 3; ++k) {
        // Product and sum are exact together and rounded once; rounding the product first could
        // change the last bit.
        sum = toFloat(add(fromDouble(sum), multiply(fromDouble(m[i][k]), fromDouble(t[k][j]))));
      }
      r[i][j] = sum;
    }
  }
  std::copy(&r[0][0], &r[0][0] + 9, &m[0][0]);
}

int16_t modelCoordinate(float u) {
  if (!std::isfinite(u)) return 0;
  double r = std::trunc(u >= 0 ? static_cast<double>(u) + 0.5 : static_cast<double>(u) - 0.5);
  // fmod brings a huge value such as 1e30 into range first; converting it directly to an integer
  // would be undefined.
  auto low = static_cast<int64_t>(std::fmod(r, 65536.0));
  return static_cast<int16_t>(static_cast<uint16_t>(low & 0xFFFF));
}

// Column j is 0 for x and 1 for y. The whole sum is exact and rounded to single precision only
// once, before the rounding to an integer.
int16_t modelMap(const Matrix& m, int x, int y, int j) {
  Exact u = add(add(multiply(fromDouble(x), fromDouble(m[0][j])),
                    multiply(fromDouble(y), fromDouble(m[1][j]))),
                fromDouble(m[2][j]));
  return modelCoordinate(toFloat(u));
}

TEST(TransformExact, ModelHoldsTheKnownCases) {
  EXPECT_EQ(toFloat(add(fromDouble(0.1f), fromDouble(0.2f))), 0.1f + 0.2f);
  EXPECT_EQ(modelRadians(90), static_cast<float>(90 * 0.0174532));
  EXPECT_EQ(toFloat(fromDouble(1 + 0x1p-24)), 1.0f);                // a tie goes to even
  EXPECT_EQ(toFloat(fromDouble(1 + 0x1p-24), true), 1 + 0x1p-23f);  // just above it does not
}

TEST(TransformExact, SeededChainsMatchTheExactModel) {
  // The fixed seed repeats the same chains on a given standard library, so a failure can be
  // reproduced.
  std::mt19937 random(20261221);
  std::uniform_real_distribution<float> unit(-1, 1);
  std::uniform_int_distribution<int> coordinate(-32768, 32767);
  std::uniform_int_distribution<int> pick(0, 5);
  int checked = 0;
  for (int chain = 0; chain < 400; ++chain) {
    mfbuild::Transform t;
    Matrix m = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    int steps = 1 + chain % 6;
    for (int s = 0; s < steps; ++s) {
      Matrix step = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
      // Six values share three kinds of step evenly: scale, move and rotation each get two.
      switch (pick(random)) {
        case 0:
        case 1: {  // scales near one, small ones and large ones
          // The exponent runs from -2 to 3, so the factors reach from hundredths to a thousand.
          float range = std::pow(10.0f, static_cast<float>(pick(random) - 2));
          float sx = unit(random) * range, sy = unit(random) * range;
          mfbuild::scaleBy(t, sx, sy);
          step[0][0] = sx;
          step[1][1] = sy;
          break;
        }
        case 2:
        case 3: {
          float dx = unit(random) * 40000, dy = unit(random) * 0.75f;
          mfbuild::translateBy(t, dx, dy);
          step[2][0] = dx;
          step[2][1] = dy;
          break;
        }
        default: {
          float degrees = unit(random) * 720;
          mfbuild::rotateBy(t, degrees);
          float a = modelRadians(degrees);
          // The angle is compared before it is used, so an error in the conversion is not mistaken
          // for one in the composition.
          ASSERT_EQ(a, mfbuild::degreesToRadians(degrees)) << degrees;
          auto c = static_cast<float>(std::cos(static_cast<double>(a)));
          auto sn = static_cast<float>(std::sin(static_cast<double>(a)));
          step[0][0] = c;
          // For row vectors the sine stands at [0][1] and its negative at [1][0], which gives x *
          // c - y * sn and x * sn + y * c.
          step[0][1] = sn;
          step[1][0] = -sn;
          step[1][1] = c;
          break;
        }
      }
      modelCompose(m, step);
      for (int i = 0; i < 3; ++i) {
        // Comparing after each step, without tolerance, stops at the first step that differs.
        for (int j = 0; j < 3; ++j) ASSERT_EQ(t.m[i][j], m[i][j]) << "chain " << chain;
      }
    }
    for (int p = 0; p < 20; ++p) {
      int x = coordinate(random), y = coordinate(random);
      mfbuild::Point16 got = mfbuild::mapPoint(t, x, y);
      ASSERT_EQ(got.x, modelMap(m, x, y, 0)) << "chain " << chain << " point " << x << "," << y;
      ASSERT_EQ(got.y, modelMap(m, x, y, 1)) << "chain " << chain << " point " << x << "," << y;
      ++checked;
    }
  }
  EXPECT_EQ(checked, 400 * 20);
}

}  // namespace
