/*
 * Maps a hit corner or edge to the part it becomes once the box is turned, and to the resize
 * cursor for it. Degrees are first reduced to quarter turns, which pick a column of the table;
 * turns run counterclockwise with y up.
 */
#include "handlers/viewer/handles/hit_parts.h"

#include <array>

#include "verd_cursors.h"

namespace vidadi {

namespace {

// Rows: parts 0-7; columns: a quarter, half and three-quarter turn.
constexpr std::array<std::array<std::int32_t, 3>, 8> kTurned{{
    {2, 3, 1},
    {0, 2, 3},
    {3, 1, 0},
    {1, 0, 2},
    {7, 5, 6},
    {6, 4, 7},
    {4, 7, 5},
    {5, 6, 4},
}};

/// 0 for none, else 1-3 quarter turns.
int QuarterTurns(std::int32_t degrees) {
  degrees %= 360;
  // The remainder keeps the sign of a negative angle: -90 becomes 270, three turns, so top left
  // (0) becomes top right (1).
  if (degrees < 0) degrees += 360;
  if (degrees >= 46 && degrees <= 134) return 1;
  if (degrees >= 135 && degrees <= 224) return 2;
  if (degrees >= 225 && degrees <= 314) return 3;
  return 0;
}

}  // namespace

std::int32_t RotateHitPart(std::int32_t part, std::int32_t degrees) {
  const int turns = QuarterTurns(degrees);
  // This check also keeps the table indexes in range: part 0-7, turns 1-3.
  if (!IsBoxPart(part) || turns == 0) return part;
  return kTurned[static_cast<std::size_t>(part)][static_cast<std::size_t>(turns - 1)];
}

std::int32_t CursorIdForHitPart(std::int32_t part) {
  switch (part) {
    case kHitTopLeft:
    case kHitBottomRight:
      return kVerdCursorResizeDiagonal;
    case kHitTopRight:
    case kHitBottomLeft:
      return kVerdCursorResizeAntiDiagonal;
    case kHitLeftEdge:
    case kHitRightEdge:
      return kVerdCursorResizeHorizontal;
    case kHitTopEdge:
    case kHitBottomEdge:
      return kVerdCursorResizeVertical;
    default:
      return 0;
  }
}

}  // namespace vidadi
