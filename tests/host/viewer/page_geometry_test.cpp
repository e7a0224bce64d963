#include "host/render/page_geometry.h"

#include <gtest/gtest.h>

#include <array>

namespace verdant {
namespace {

struct TurnCase {
  int rotation;
  // Where the box's lower-left and upper-right corners show, in device pixels.
  std::array<double, 2> lowerLeft;
  std::array<double, 2> upperRight;
};

// A 200 x 100 box at (50, 20), at two pixels per point, drawn from (1000, 2000).
class PageToDeviceTest : public ::testing::TestWithParam<TurnCase> {};

TEST_P(PageToDeviceTest, CornersLandWhereTheTurnPutsThem) {
  const TurnCase& turn = GetParam();
  const PageBox box{50, 20, 200, 100, turn.rotation};
  const Affine map = PageToDevice(box, 2, 1000, 2000);
  const auto lowerLeft = map.Map(50, 20);
  const auto upperRight = map.Map(250, 120);
  EXPECT_DOUBLE_EQ(lowerLeft[0], turn.lowerLeft[0]);
  EXPECT_DOUBLE_EQ(lowerLeft[1], turn.lowerLeft[1]);
  EXPECT_DOUBLE_EQ(upperRight[0], turn.upperRight[0]);
  EXPECT_DOUBLE_EQ(upperRight[1], turn.upperRight[1]);
  // And back.
  const auto again = map.Inverted().Map(upperRight[0], upperRight[1]);
  EXPECT_NEAR(again[0], 250, 1e-9);
  EXPECT_NEAR(again[1], 120, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Turns, PageToDeviceTest,
                         ::testing::Values(TurnCase{0, {1000, 2200}, {1400, 2000}},
                                           TurnCase{90, {1000, 2000}, {1200, 2400}},
                                           TurnCase{180, {1400, 2000}, {1000, 2200}},
                                           TurnCase{270, {1200, 2400}, {1000, 2000}}));

TEST(PageToDevice, FarPointsKeepTheirPrecision) {
  // Far down a long document: no 16-bit or 16.16 step in between.
  const PageBox box;
  const Affine map = PageToDevice(box, 1.5, 0, 3.0e6);
  EXPECT_DOUBLE_EQ(map.Map(0.25, 792)[1], 3.0e6);
  EXPECT_DOUBLE_EQ(map.Map(0.25, 0)[0], 0.375);
}

}  // namespace
}  // namespace verdant
