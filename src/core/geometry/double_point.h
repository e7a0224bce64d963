#pragma once
// Points in double precision, for calculations in page space.

#include "verd_geometry.h"

namespace vidadi {

/// x' = a x + c y + h, y' = b x + d y + v.
struct DoubleMatrix {
  double a = 1;
  double b = 0;
  double c = 0;
  double d = 1;
  double h = 0;
  double v = 0;
};

struct DoublePoint {
  double x = 0;
  double y = 0;

  DoublePoint& Set(double newX, double newY);
  DoublePoint& Offset(double dx, double dy);
  /// Takes the point's value as the host converts it (through single precision).
  DoublePoint& AssignFixedPoint(const FixedPoint& point);

  double DistanceTo(const DoublePoint& other) const;
  /// Applies the matrix. Without rotation or skew a zero coordinate only
  /// takes the translation, so an infinite scale cannot turn it into NaN.
  DoublePoint& Transform(const DoubleMatrix& matrix);

  /// Exact comparison; a NaN coordinate compares unequal.
  friend bool operator==(const DoublePoint& a, const DoublePoint& b) {
    return a.x == b.x && a.y == b.y;
  }
};

/// Rotates about the origin by 0, 90, 180 or 270 degrees; any other angle
/// raises kErrBadParameter.
DoublePoint RotateDoublePoint(const DoublePoint& point, int angle);

}  // namespace vidadi
