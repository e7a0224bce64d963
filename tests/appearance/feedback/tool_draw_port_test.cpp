// Tool feedback in the real window: lines and frames on the page view's
// overlay, taken and given back around each drawing; digits.
#include <gtest/gtest.h>

#include <QApplication>

#include "appearance/feedback/tool_draw_port.h"
#include "core/host/host_tables.h"
#include "host/viewer/pages/page_canvas.h"
#include "tests/host/document/sample_pdfs.h"
#include "tests/support/viewer_driver.h"

namespace vidadi {
namespace {

using verdant::testing::ViewerDriver;

class ToolFeedback : public ::testing::Test {
 protected:
  void SetUp() override {
    viewer.Open(samples.WithPages(1));
    ASSERT_TRUE(viewer.WaitUntilDrawn());
    view = viewer.canvas().handle();
  }
  QColor At(int x, int y) {
    const QImage shot = viewer.Grab();
    return shot.pixelColor(QPoint(x, y) * shot.devicePixelRatio());
  }

  verdant::testing::SamplePdfs samples;
  ViewerDriver viewer;
  VXPageView view = nullptr;
};

TEST_F(ToolFeedback, LinesAndFramesShowOnTheOverlayUntilTheNextFeedback) {
  const ZilObj none{};
  // White on the grey around the page, where it shows.
  DrawPortLine(kNullAtom, none, view, 5, 40, 5, 200, 3);
  EXPECT_EQ(At(5, 100), QColor(Qt::white));

  // The next feedback replaces it: a black dotted frame.
  const DeviceRect frame{2, 300, 60, 400};
  FrameToolRect(kNullAtom, none, view, frame, 2);
  EXPECT_NE(At(5, 100), QColor(Qt::white));
  EXPECT_EQ(At(2, 300), QColor(Qt::black));

  ColorValue red;
  SetColorValue(red, kColorRGB, Fixed::FromInt(1), Fixed{}, Fixed{}, Fixed{});
  DrawToolLine(kNullAtom, none, view, 2, 500, 2, 600, 3, red, 0);
  EXPECT_EQ(At(2, 550), QColor(Qt::red));

  gHost.verdView->ClearOverlay(view);
  EXPECT_NE(At(2, 550), QColor(Qt::red));
}

TEST_F(ToolFeedback, WithoutAPageViewNothingIsDrawnAndNothingFails) {
  const ToolDrawPort held(kNullAtom, ZilObj{}, nullptr);
  EXPECT_EQ(held.port(), nullptr);
  DrawPortLine(kNullAtom, ZilObj{}, nullptr, 0, 0, 10, 10, 1);
  FrameToolRect(kNullAtom, ZilObj{}, nullptr, DeviceRect{0, 0, 10, 10}, 2);
  InvalidateToolRect(kNullAtom, ZilObj{}, nullptr, DeviceRect{0, 0, 10, 10});
  EXPECT_TRUE(viewer.failures().empty());
}

TEST(ToolFeedbackDigits, OnlyTheTenDigitsAreDigits) {
  for (std::uint32_t code = 0; code < 0x80; ++code)
    EXPECT_EQ(IsDigitChar(code), code >= '0' && code <= '9') << code;
  EXPECT_FALSE(IsDigitChar(0x0660));  // other scripts' digits are not asked for
}

}  // namespace
}  // namespace vidadi
