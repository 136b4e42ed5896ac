/*
 * Checks the transforms with fixed steps and results that can be worked out by hand. A table of
 * cases goes through compose, which applies its steps in order to a fresh Transform, and mapPoint
 * then turns one integer point into 16-bit coordinates. The other tests look into the matrix
 * itself, where the last row holds the movement, and compare single-precision values without
 * tolerance. Together they fix the order of steps, the rounding, the wrap to 16 bits and the
 * handling of infinite or undefined sums.
 */
#include "mfbuild/transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using mfbuild::Transform;

// One directive as the text form gives it.
struct Step {
  char kind;  // 't' translate, 's' scale, 'r' rotate
  float a;
  // Not used for 'r', where the table puts 0.
  float b;
};

struct Case {
  std::string name;
  std::vector<Step> steps;
  int x, y;
  int wantX, wantY;
};

// Order matters: scaling by 2 and then moving by 10 takes x = 1 to 12, while moving first gives (1
// + 10) * 2 = 22. An unknown kind is skipped silently.
Transform compose(const std::vector<Step>& steps) {
  Transform t;
  for (const Step& s : steps) {
    if (s.kind == 't') mfbuild::translateBy(t, s.a, s.b);
    if (s.kind == 's') mfbuild::scaleBy(t, s.a, s.b);
    if (s.kind == 'r') mfbuild::rotateBy(t, s.a);
  }
  return t;
}

TEST(Transform, MapsPointsAsTheDirectivesSay) {
  // Doubling 20000 gives 40000, which wraps to 40000 - 65536 = -25536. A turn of 360 degrees is
  // about 0.0000333 radians short, which at 30000 moves each coordinate by one. In the last case
  // the squared scale overflows to infinity, and infinity times 0 is not a number; this spreads to
  // the y column, so y becomes 0 and not 7.
  for (const Case& c : std::vector<Case>{
           {"identity", {}, 123, -456, 123, -456},
           {"identity low", {}, -32768, -32768, -32768, -32768},
           {"identity high", {}, 32767, 32767, 32767, 32767},
           {"scale then move", {{'s', 2, 2}, {'t', 10, 0}}, 1, 1, 12, 2},
           {"move then scale", {{'t', 10, 0}, {'s', 2, 2}}, 1, 1, 22, 2},
           {"rotate 90", {{'r', 90, 0}}, 100, 0, 0, 100},
           {"rotate 180", {{'r', 180, 0}}, 100, 50, -100, -50},
           {"rotate 45", {{'r', 45, 0}}, 100, 0, 71, 71},
           {"full turn falls short", {{'r', 360, 0}}, 30000, 30000, 30001, 29999},
           {"halves away from zero", {{'s', 0.5f, 0.5f}}, 3, -3, 2, -2},
           {"move by halves", {{'t', 10.5f, -10.5f}}, 0, 0, 11, -11},
           {"wraps to 16 bits", {{'s', 2, 1}}, 20000, 0, -25536, 0},
           {"wraps negative", {{'s', -2, 1}}, 20000, 0, 25536, 0},
           {"just below a half", {{'t', 0.49999997f, -0.49999997f}}, 0, 0, 0, 0},
           {"far beyond any integer", {{'s', 1e30f, 1}}, 1, 7, 0, 7},
           {"sum rounded once", {{'s', 0.7f, 1}, {'t', 0.3f, 0}}, 36, 0, 26, 0},
           {"partial sums rounded once", {{'r', 30, 0}, {'r', 20, 0}}, 17075, 17075, -2104, 24056},
           {"not a number", {{'s', 1e30f, 1}, {'s', 1e30f, 1}, {'s', 0, 1}}, 1, 7, 0, 0},
       }) {
    mfbuild::Point16 p = mfbuild::mapPoint(compose(c.steps), c.x, c.y);
    EXPECT_EQ(p.x, c.wantX) << c.name;
    EXPECT_EQ(p.y, c.wantY) << c.name;
  }
}

TEST(Transform, RotationUsesTheShortConstantInSinglePrecision) {
  Transform t;
  mfbuild::rotateBy(t, 90);
  auto a = static_cast<float>(90.0 * 0.0174532);
  EXPECT_EQ(t.m[0][0], static_cast<float>(std::cos(static_cast<double>(a))));
  EXPECT_EQ(t.m[0][1], static_cast<float>(std::sin(static_cast<double>(a))));
  EXPECT_EQ(t.m[1][0], -t.m[0][1]);
  EXPECT_EQ(t.m[1][1], t.m[0][0]);
  // 90 * 0.0174532 is 1.570788, below pi / 2 = 1.570796, so the cosine stays slightly above zero.
  EXPECT_NE(t.m[0][0], 0.0f);  // a quarter turn falls short of pi / 2
}

TEST(Transform, ComposesWithSinglePrecisionPartialSums) {
  // 0.1 + 0.2 in single precision differs from the same sum taken in double.
  Transform t;
  mfbuild::translateBy(t, 0.1f, 0);
  mfbuild::translateBy(t, 0.2f, 0);
  // Equal only if the builder rounds the running sum to single precision after each step.
  EXPECT_EQ(t.m[2][0], 0.1f + 0.2f);
  EXPECT_EQ(t.m[2][2], 1.0f);
  EXPECT_EQ(t.m[0][0], 1.0f);
}

}  // namespace
