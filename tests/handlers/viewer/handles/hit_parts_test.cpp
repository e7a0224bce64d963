// Corner and edge parts under rotation, and the cursors they show.
#include "handlers/viewer/handles/hit_parts.h"

#include <gtest/gtest.h>

#include <array>

namespace vidadi {
namespace {

TEST(HitParts, QuarterTurnsRenameCornersAndEdges) {
  // Part -> its name after a quarter, half and three-quarter turn.
  constexpr std::array<std::array<std::int32_t, 4>, 8> kTable{{
      {0, 2, 3, 1},
      {1, 0, 2, 3},
      {2, 3, 1, 0},
      {3, 1, 0, 2},
      {4, 7, 5, 6},
      {5, 6, 4, 7},
      {6, 4, 7, 5},
      {7, 5, 6, 4},
  }};
  for (const auto& row : kTable) {
    EXPECT_EQ(RotateHitPart(row[0], 90), row[1]) << "part " << row[0];
    EXPECT_EQ(RotateHitPart(row[0], 180), row[2]) << "part " << row[0];
    EXPECT_EQ(RotateHitPart(row[0], 270), row[3]) << "part " << row[0];
    EXPECT_EQ(RotateHitPart(row[0], -90), row[3]) << "negative angles turn the other way";
    EXPECT_EQ(RotateHitPart(row[0], 450), row[1]) << "whole turns count for nothing";
  }
}

TEST(HitParts, EighthTurnBoundariesAndOtherParts) {
  EXPECT_EQ(RotateHitPart(kHitTopLeft, 45), kHitTopLeft);
  EXPECT_EQ(RotateHitPart(kHitTopLeft, 315), kHitTopLeft);
  EXPECT_EQ(RotateHitPart(kHitTopLeft, 46), kHitBottomLeft);
  EXPECT_EQ(RotateHitPart(kHitTopLeft, 314), kHitTopRight);
  EXPECT_EQ(RotateHitPart(kHitTopLeft, 134), kHitBottomLeft);
  EXPECT_EQ(RotateHitPart(kHitTopLeft, 135), kHitBottomRight);
  for (const std::int32_t part : {kHitVertex, kHitBody, kHitRotation, kHitNothing})
    EXPECT_EQ(RotateHitPart(part, 90), part);
}

TEST(HitParts, CursorsFollowTheDirectionOfTheResize) {
  EXPECT_EQ(CursorIdForHitPart(kHitTopLeft), 1204);
  EXPECT_EQ(CursorIdForHitPart(kHitBottomRight), 1204);
  EXPECT_EQ(CursorIdForHitPart(kHitTopRight), 1205);
  EXPECT_EQ(CursorIdForHitPart(kHitBottomLeft), 1205);
  EXPECT_EQ(CursorIdForHitPart(kHitLeftEdge), 33);
  EXPECT_EQ(CursorIdForHitPart(kHitBottomEdge), 35);
  EXPECT_EQ(CursorIdForHitPart(kHitBody), 0);
  // A box turned a quarter on an unturned page: its geometric bottom-left
  // handle is part 3 and shows the cursor of part 0.
  EXPECT_EQ(RotateHitPart(kHitBottomLeft, 90), kHitBottomRight);
  EXPECT_EQ(CursorIdForHitPart(RotateHitPart(kHitBottomLeft, 0 - 90)), 1204);
}

}  // namespace
}  // namespace vidadi
