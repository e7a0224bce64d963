// On a screen of two device pixels to the pixel, pages are drawn at twice
// the size they take, not stretched. (Its own program: the screen's density
// is fixed when the application starts.)
#include <gtest/gtest.h>

#include <QImage>

#include <cmath>

#include "host/render/page_pictures.h"
#include "host/viewer/pages/page_canvas.h"
#include "host/window/viewer_document.h"
#include "host/window/viewer_window.h"
#include "tests/support/live_host.h"
#include "tests/support/viewer_driver.h"

namespace verdant {
namespace {

TEST(HighDensity, PagesAreDrawnAtTheScreensDensity) {
  qputenv("QT_SCALE_FACTOR", "2");
  testing::ViewerDriver viewer;
  ViewerWindow& window = viewer.Open(
      (testing::BuildFolder() / "share" / "verdant" / "sample" / "Welcome.pdf").string());
  PageCanvas& canvas = viewer.canvas();
  ASSERT_DOUBLE_EQ(canvas.pixelRatio(), 2);
  const double shownWidth = canvas.layout().slot(0).width;
  const int deviceWidth = static_cast<int>(std::lround(shownWidth * 2));
  const QImage* picture =
      window.document()->pictures().Find(PagePictures::Kind::kPage, 0, deviceWidth);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->width(), deviceWidth);
  EXPECT_EQ(viewer.Grab().width(), canvas.viewport()->width() * 2);
}

}  // namespace
}  // namespace verdant
