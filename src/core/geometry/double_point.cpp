#include "core/geometry/double_point.h"

#include <cmath>

#include "core/host/host_error.h"

namespace vidadi {

DoublePoint& DoublePoint::Set(double newX, double newY) {
  x = newX;
  y = newY;
  return *this;
}

DoublePoint& DoublePoint::Offset(double dx, double dy) {
  x += dx;
  y += dy;
  return *this;
}

double DoublePoint::DistanceTo(const DoublePoint& other) const {
  return std::hypot(other.x - x, other.y - y);
}

DoublePoint& DoublePoint::Transform(const DoubleMatrix& m) {
  if (m.b == 0 && m.c == 0) {
    x = x != 0 ? m.h + m.a * x : m.h;
    y = y != 0 ? m.v + m.d * y : m.v;
    return *this;
  }
  const double oldX = x;
  x = m.a * oldX + m.c * y + m.h;
  y = m.b * oldX + m.d * y + m.v;
  return *this;
}

DoublePoint RotateDoublePoint(const DoublePoint& p, int angle) {
  switch (angle) {
    case 0:
      return p;
    case 90:
      return {-p.y, p.x};
    case 180:
      return {-p.x, -p.y};
    case 270:
      return {p.y, -p.x};
    default:
      RaiseHostError(kErrBadParameter, "a rotation that is not a multiple of 90 degrees");
  }
}

}  // namespace vidadi
