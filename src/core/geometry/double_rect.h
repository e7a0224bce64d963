#pragma once
// Rectangles in double precision, in the member order bottom, left, right,
// top (y minimum, x minimum, x maximum, y maximum once normalized).

#include "core/geometry/double_point.h"
#include "verd_geometry.h"

namespace vidadi {

struct DoubleRect {
  double bottom = 0;
  double left = 0;
  double right = 0;
  double top = 0;

  /// Takes the rectangle's value as the host converts it (through single precision).
  DoubleRect& AssignFixedRect(const FixedRect& rect);

  friend bool operator==(const DoubleRect&, const DoubleRect&) = default;

  DoubleRect& Normalize();
  double GetWidth() const;
  double GetHeight() const;
  DoublePoint GetCenter() const;

  DoubleRect& Offset(double dx, double dy);
  DoubleRect& OffsetX(double dx);
  DoubleRect& OffsetY(double dy);
  DoubleRect& Inset(double dx, double dy);
  DoubleRect& Outset(double dx, double dy);

  /// Margins are distances measured inwards, carried in the four members.
  void MarginsWithin(const DoubleRect& outer, DoubleRect& margins) const;
  DoubleRect& InsetByMargins(const DoubleRect& margins);
  DoubleRect& OutsetByMargins(const DoubleRect& margins);

  /// Bounds are inclusive.
  bool Contains(const DoubleRect& other) const;
  bool ContainsPoint(const DoublePoint& point) const;

  void UnionOf(const DoubleRect& other, DoubleRect& out) const;
  /// The overlap of both rectangles taken normalized; true when it has a
  /// positive width and height (touching rectangles give false).
  bool Intersect(const DoubleRect& other, DoubleRect& out) const;

  /// Whether the point lies closer than the tolerance to that edge, within
  /// the edge's extent.
  bool IsNearBottomEdge(const DoublePoint& point, double tolerance) const;
  bool IsNearTopEdge(const DoublePoint& point, double tolerance) const;
  bool IsNearLeftEdge(const DoublePoint& point, double tolerance) const;
  bool IsNearRightEdge(const DoublePoint& point, double tolerance) const;

  /// Moves a point outside into the rectangle; false when it was inside.
  bool ClampPoint(DoublePoint& point) const;
  /// Shortens the segment from start (which must lie inside, else
  /// kErrBadParameter) so that its end meets the rectangle; false when the
  /// end already lies inside.
  bool ClipSegmentEnd(const DoublePoint& start, DoublePoint& end) const;
  /// Rotates a normalized rectangle about the origin by 0, 90, 180 or 270
  /// degrees; any other angle raises kErrBadParameter.
  DoubleRect& Rotate(int angle);
};

}  // namespace vidadi
