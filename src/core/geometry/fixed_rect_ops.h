#pragma once
// Ordering, intersecting and testing 16.16 rectangles (y grows upwards).

#include "verd_geometry.h"

namespace vidadi {

/// The rectangle with its corners sorted: left <= right, bottom <= top.
void FixedRectFromCorners(FixedRect& out, const FixedRect& rect);
/// The same in place, keeping the width and height as passed.
void FixedRectNormalize(FixedRect& rect);
/// Corners in QuadPoints order: upper left, upper right, lower left, lower right.
void FixedRectToQuad(const FixedRect& rect, FixedQuad& out);
/// The overlap; true when it is not empty (shared edges count).
bool FixedRectIntersect(FixedRect& out, const FixedRect& a, const FixedRect& b);
/// Edges included.
bool FixedRectContainsPoint(const FixedRect& rect, const FixedPoint& point);

}  // namespace vidadi
