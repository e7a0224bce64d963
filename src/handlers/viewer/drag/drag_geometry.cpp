#include "handlers/viewer/drag/drag_geometry.h"

#include <cmath>

#include "handlers/viewer/handles/hit_parts.h"

namespace vidadi {

namespace {

// A group that fits this well stays this far inside the page's edges.
constexpr double kPageInset = 5;
constexpr double kSnapDegrees = 45;

bool IsLeftPart(std::int32_t part) {
  return part == kHitTopLeft || part == kHitBottomLeft || part == kHitLeftEdge;
}
bool IsRightPart(std::int32_t part) {
  return part == kHitTopRight || part == kHitBottomRight || part == kHitRightEdge;
}
bool IsTopPart(std::int32_t part) {
  return part == kHitTopLeft || part == kHitTopRight || part == kHitTopEdge;
}
bool IsBottomPart(std::int32_t part) {
  return part == kHitBottomLeft || part == kHitBottomRight || part == kHitBottomEdge;
}
bool IsCorner(std::int32_t part) { return part >= kHitTopLeft && part <= kHitBottomRight; }

/// Brings the box back to the ratio by moving the dragged corner's sides.
void RestoreRatio(DoubleRect& box, std::int32_t part, double ratio) {
  const double width = box.right - box.left;
  const double height = box.top - box.bottom;
  if (width == 0) return;
  const double current = height / width;
  if (ratio < current) {
    if (IsTopPart(part))
      box.top = box.bottom + ratio * width;
    else
      box.bottom = box.top - ratio * width;
  } else if (ratio > current) {
    if (IsLeftPart(part))
      box.left = box.right - height / ratio;
    else
      box.right = box.left + height / ratio;
  }
}

/// The shift that brings [low, high] inside [lowLimit, highLimit].
double Overhang(double low, double high, double lowLimit, double highLimit) {
  if (low < lowLimit) return lowLimit - low;
  if (high > highLimit) return highLimit - high;
  return 0;
}

}  // namespace

std::optional<DoublePoint> ClampMoveToPage(const DoubleRect& pageBox, const DoubleRect& bounds,
                                           const DoublePoint& start, const DoublePoint& pointer) {
  if (!pageBox.ContainsPoint(pointer)) return std::nullopt;
  DoubleRect moved = bounds;
  moved.Offset(pointer.x - start.x, pointer.y - start.y);
  if (pageBox.Contains(moved)) return pointer;
  if (moved.GetWidth() >= pageBox.GetWidth() || moved.GetHeight() >= pageBox.GetHeight())
    return std::nullopt;
  DoubleRect bound = pageBox;
  bound.Inset(kPageInset, kPageInset);
  if (!(moved.GetWidth() < bound.GetWidth() && moved.GetHeight() < bound.GetHeight()))
    bound = pageBox;
  return DoublePoint{pointer.x + Overhang(moved.left, moved.right, bound.left, bound.right),
                     pointer.y + Overhang(moved.bottom, moved.top, bound.bottom, bound.top)};
}

DoubleRect ResizeBox(const DoubleRect& start, std::int32_t part, const DoublePoint& to,
                     bool keepRatio, const DoubleRect& pageBox) {
  const double startWidth = start.right - start.left;
  const double startHeight = start.top - start.bottom;
  // Only a corner of a box with both sides has a ratio to keep.
  const bool keep = keepRatio && IsCorner(part) && startWidth != 0 && startHeight != 0;
  const double ratio = keep ? startHeight / startWidth : 0;
  DoubleRect box = start;
  if (IsLeftPart(part)) box.left = to.x;
  if (IsRightPart(part)) box.right = to.x;
  if (IsTopPart(part)) box.top = to.y;
  if (IsBottomPart(part)) box.bottom = to.y;
  if (keep) RestoreRatio(box, part, ratio);
  DoubleRect normal = box;
  normal.Normalize();
  if (!pageBox.Contains(normal)) {
    DoubleRect clipped;
    pageBox.Intersect(normal, clipped);
    box = clipped;
    if (keep) RestoreRatio(box, part, ratio);
  }
  return box;
}

double RotationDelta(const DoublePoint& from, const DoublePoint& to, double startAngle, bool snap) {
  const double delta = (to.y - from.y) - (to.x - from.x);
  if (!snap) return delta;
  return std::round((startAngle + delta) / kSnapDegrees) * kSnapDegrees - startAngle;
}

}  // namespace vidadi
