#include "mfbuild/transform.h"

#include <cfloat>
#include <cmath>

namespace mfbuild {

// Every product and partial sum below must round to single precision.
static_assert(FLT_EVAL_METHOD == 0, "float arithmetic must not be kept in higher precision");

namespace {

// M = M x T, each partial sum rounded to single precision, k from 0 to 2.
void compose(Transform& t, const Transform& step) {
  Transform r;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      float sum = 0.0f;
      for (int k = 0; k < 3; ++k) sum = sum + t.m[i][k] * step.m[k][j];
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

void rotateBy(Transform& t, float degrees) {
  auto a = static_cast<float>(static_cast<double>(degrees) * kRadiansPerDegree);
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
  auto fx = static_cast<float>(x);
  auto fy = static_cast<float>(y);
  float u = fx * t.m[0][0] + fy * t.m[1][0] + t.m[2][0];
  float v = fx * t.m[0][1] + fy * t.m[1][1] + t.m[2][1];
  return {toCoordinate(u), toCoordinate(v)};
}

}  // namespace mfbuild
