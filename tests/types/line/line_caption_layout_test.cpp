// Where a caption goes on a horizontal line from (0, 0) to (100, 0) of
// width 1, for a caption 20 wide and 12 high.
#include <gtest/gtest.h>

#include "types/line/line_caption_layout.h"

namespace vidadi {
namespace {

LineGeometry Horizontal(double length) { return ComputeLineGeometry({0, 0}, {length, 0}, {}); }

CaptionRequest Caption() {
  CaptionRequest r;
  r.width = 20;
  r.height = 12;
  r.lineWidth = 1;
  return r;
}

TEST(LineCaptionLayout, PlacementFollowsStyleFitAndOffset) {
  struct Case {
    const char* what;
    double length;
    bool top;
    double offsetH, offsetV;
    double left, bottom;
    bool tooShort;
    std::size_t connectorPoints;
  } cases[] = {
      {"inline, centred on the line", 100, false, 0, 0, 40, -6, false, 0},
      {"on top: the bottom edge on the line", 100, true, 0, 0, 40, 0, false, 0},
      {"too short: beyond the leader side", 40, false, 0, 0, 10, 2, true, 0},
      {"pushed up off the leader band", 100, false, 0, 40, 40, 34, false, 2},
      {"pushed right past the end", 100, false, 80, 0, 120, -6, false, 2},
  };
  for (const Case& c : cases) {
    CaptionRequest r = Caption();
    r.top = c.top;
    r.offsetH = c.offsetH;
    r.offsetV = c.offsetV;
    CaptionLayout out;
    ASSERT_TRUE(LayOutLineCaption(Horizontal(c.length), r, out)) << c.what;
    EXPECT_DOUBLE_EQ(out.left, c.left) << c.what;
    EXPECT_DOUBLE_EQ(out.bottom, c.bottom) << c.what;
    EXPECT_EQ(out.tooShort, c.tooShort) << c.what;
    EXPECT_EQ(out.connector.size(), c.connectorPoints) << c.what;
  }
}

TEST(LineCaptionLayout, ConnectorsRunBackToTheLine) {
  CaptionRequest r = Caption();
  r.offsetV = 40;
  CaptionLayout out;
  ASSERT_TRUE(LayOutLineCaption(Horizontal(100), r, out));
  ASSERT_TRUE(out.outside);
  // From the midpoint straight up to the box's lower edge.
  EXPECT_DOUBLE_EQ(out.connector[0].x, 50);
  EXPECT_DOUBLE_EQ(out.connector[1].y, 34);

  r.offsetV = 0;
  r.offsetH = 80;
  ASSERT_TRUE(LayOutLineCaption(Horizontal(100), r, out));
  // From the end along the line to the box's near edge.
  EXPECT_DOUBLE_EQ(out.connector[0].x, 100);
  EXPECT_DOUBLE_EQ(out.connector[1].x, 120);
  EXPECT_TRUE(out.Contains({130, 0}));
  EXPECT_FALSE(out.Contains({50, 0}));
}

TEST(LineCaptionLayout, TurnsWithTheLineAndNeedsALength) {
  CaptionLayout out;
  ASSERT_TRUE(LayOutLineCaption(ComputeLineGeometry({0, 0}, {0, 100}, {}), Caption(), out));
  const auto corners = out.Corners();
  // Turned a quarter: the caption's top edge faces left.
  EXPECT_NEAR(corners[0].x, -6, 1e-9);
  EXPECT_NEAR(corners[0].y, 40, 1e-9);
  EXPECT_FALSE(LayOutLineCaption(ComputeLineGeometry({5, 5}, {5, 5}, {}), Caption(), out));
}

}  // namespace
}  // namespace vidadi
