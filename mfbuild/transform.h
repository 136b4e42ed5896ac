// The builder's current transform: a 3 x 3 single-precision matrix that maps the
// points of polylines and polygons, composed from move, scale and rotate directives.
#pragma once

#include <cstdint>

namespace mfbuild {

/// A transform matrix; points are row vectors (x, y, 1) multiplied on its left.
struct Transform {
  float m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
};

/// A point as written to the metafile.
struct Point16 {
  int16_t x = 0;
  int16_t y = 0;
};

/// Degrees to radians as the builder has always converted them, 0.0174532
/// (slightly short of pi / 180), held exactly as a fraction.
inline constexpr double kRadianNumerator = 174532;
/// Denominator of the conversion constant.
inline constexpr double kRadianDenominator = 1e7;

/// Degrees times 0.0174532, exactly, rounded once to single precision.
float degreesToRadians(float degrees);

/// Composes a translation by (dx, dy) after the transform.
void translateBy(Transform& t, float dx, float dy);

/// Composes a scaling about the origin by (sx, sy) after the transform.
void scaleBy(Transform& t, float sx, float sy);

/// Composes a counter-clockwise rotation about the origin by `degrees` after the transform.
void rotateBy(Transform& t, float degrees);

/// Maps a point: x * M[0][j] + y * M[1][j] + M[2][j] formed exactly and rounded
/// once to single precision, then rounded half away from zero, keeping the low 16
/// bits of the integer. A coordinate that is not a finite number maps to 0.
Point16 mapPoint(const Transform& t, int x, int y);

}  // namespace mfbuild
