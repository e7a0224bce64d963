#pragma once
// The parts of an annotation that a press can hit (its corners, edges,
// vertices, body and rotation handle), how a rotation renames them, and
// the cursor each shows.

#include <cstdint>

namespace vidadi {

/// In page space, y up, before any rotation.
enum HitPart : std::int32_t {
  kHitTopLeft = 0,
  kHitTopRight = 1,
  kHitBottomLeft = 2,
  kHitBottomRight = 3,
  kHitLeftEdge = 4,
  kHitRightEdge = 5,
  kHitTopEdge = 6,
  kHitBottomEdge = 7,
  kHitVertex = 8,  // a handle of a per-type handler: line ends, polygon vertices
  kHitBody = 9,    // moves the annotation (or drags its grab area)
  kHitRotation = 10,
  kHitNothing = 0x7FFFFFFF,
};

/// Whether a part is a corner or an edge (the parts a resize drags).
constexpr bool IsBoxPart(std::int32_t part) {
  return part >= kHitTopLeft && part <= kHitBottomEdge;
}

/// A corner or edge part after turning the box by `degrees` (any value;
/// taken to the nearest quarter turn, 45 and 315 still counting as none).
/// Other parts come back unchanged.
std::int32_t RotateHitPart(std::int32_t part, std::int32_t degrees);

/// The host cursor number (VerdView.GetCursor) shown over a corner or edge;
/// 0 for other parts, which choose their own (the rotation handle shows
/// the plug-in's own cursor).
std::int32_t CursorIdForHitPart(std::int32_t part);

}  // namespace vidadi
