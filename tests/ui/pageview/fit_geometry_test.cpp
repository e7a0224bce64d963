// Fitting a page rectangle into a device rectangle, a picture's size on
// screen, and scrolling an annotation or a pop-up into view.
#include "ui/pageview/fit_geometry.h"

#include <gtest/gtest.h>

#include "ui/pageview/page_view_reveal.h"

namespace vidadi {
namespace {

FixedRect PageRect(int left, int bottom, int right, int top) {
  return {Fixed::FromInt(left), Fixed::FromInt(top), Fixed::FromInt(right), Fixed::FromInt(bottom)};
}

TEST(FitGeometry, FitMatrixScalesUniformlyAndMapsCentreToCentre) {
  const DeviceRect target{0, 0, 100, 50};
  const FixedMatrix m = MakeFitMatrix(target, PageRect(0, 0, 200, 200));
  EXPECT_EQ(m.a, Fixed::FromDouble(0.25));
  EXPECT_EQ(m.d, Fixed::FromDouble(-0.25));  // page space grows up, device space down
  EXPECT_EQ(m.b, Fixed{});
  EXPECT_EQ(m.c, Fixed{});
  // The source centre (100, 100) lands on the target centre (50, 25), and
  // the source's top on the target's top edge.
  EXPECT_EQ(m.a * Fixed::FromInt(100) + m.h, Fixed::FromInt(50));
  EXPECT_EQ(m.d * Fixed::FromInt(100) + m.v, Fixed::FromInt(25));
  EXPECT_EQ(m.d * Fixed::FromInt(200) + m.v, Fixed::FromInt(0));
}

TEST(FitGeometry, ScreenSizeIsAt110PixelsPerInchWithinTheMaxima) {
  EXPECT_EQ(FitSizeAtScreenResolution(PageRect(0, 0, 72, 72), 1000, 1000), (PixelSize{110, 110}));
  // Too tall: the height is capped and the width follows.
  EXPECT_EQ(FitSizeAtScreenResolution(PageRect(0, 0, 72, 144), 1000, 110), (PixelSize{55, 110}));
  // Then too wide as well.
  EXPECT_EQ(FitSizeAtScreenResolution(PageRect(0, 0, 720, 144), 100, 110), (PixelSize{100, 20}));
}

TEST(FitGeometry, AnnotationWhollyVisibleNeedsNoScroll) {
  const DeviceRect aperture{0, 0, 800, 600};
  EXPECT_FALSE(ScrollTargetFor(aperture, {100, 100, 200, 150}));
  // Below the aperture: centred across and down.
  const auto below = ScrollTargetFor(aperture, {100, 900, 200, 950});
  ASSERT_TRUE(below);
  EXPECT_EQ(*below, (DevicePoint{100 - 350, 900 - 275}));
  // Overlapping the bottom edge: the view keeps its height.
  const auto overlapping = ScrollTargetFor(aperture, {100, 550, 200, 650});
  ASSERT_TRUE(overlapping);
  EXPECT_EQ(overlapping->y, 0);
  // Wider than the aperture: 10 pixels from its left.
  EXPECT_EQ(ScrollTargetFor(aperture, {-50, 10, 900, 40})->x, -60);
}

TEST(FitGeometry, PopupMovesTheLeastIntoTheAperture) {
  const DeviceRect aperture{0, 0, 800, 600};
  EXPECT_EQ(ShiftIntoAperture(aperture, {10, 10, 190, 130}), (DevicePoint{}));
  EXPECT_EQ(ShiftIntoAperture(aperture, {700, 550, 880, 670}), (DevicePoint{-80, -70}));
  EXPECT_EQ(ShiftIntoAperture(aperture, {-30, -5, 150, 115}), (DevicePoint{30, 5}));
}

}  // namespace
}  // namespace vidadi
