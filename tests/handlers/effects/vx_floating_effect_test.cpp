// An appearance floating over the real window's page view: its bounds
// from the form's box at the view's zoom, or a size of its own; shown in
// one view at a time; gone when hidden.
#include <gtest/gtest.h>

#include <QApplication>

#include "core/host/host_tables.h"
#include "handlers/effects/vx_floating_effect.h"
#include "host/viewer/pages/page_canvas.h"
#include "host/window/viewer_window.h"
#include "tests/host/document/sample_pdfs.h"
#include "tests/support/viewer_driver.h"

namespace vidadi {
namespace {

using verdant::testing::ViewerDriver;

class FloatingEffect : public ::testing::Test {
 protected:
  void SetUp() override {
    viewer.Open(samples.WithPages(1));
    ASSERT_TRUE(viewer.WaitUntilDrawn());
    view = viewer.canvas().handle();
  }
  /// The sample's square appearance: a 10-unit blue box.
  ZilObj SquareAppearance() {
    const PDDoc doc = gHost.verdView->PDDocOfDoc(gHost.verdView->DocOfPageView(view));
    const PDPage page = gHost.pdModel->AcquirePage(doc, 0);
    const ZilObj annot = gHost.pdModel->AnnotObject(gHost.pdModel->PageAnnotAt(page, 0));
    gHost.pdModel->ReleasePage(page);
    const ZilObj ap = gHost.zil->DictGet(annot, gHost.core->InternAtom("AP"));
    return gHost.zil->DictGet(ap, gHost.core->InternAtom("N"));
  }
  QColor At(QPoint at) {
    const QImage shot = viewer.Grab();
    return shot.pixelColor(at * shot.devicePixelRatio());
  }

  verdant::testing::SamplePdfs samples;
  ViewerDriver viewer;
  VXPageView view = nullptr;
};

TEST_F(FloatingEffect, ShowsTheFormCentredOnItsPointUntilHidden) {
  CVXAPFloatingEffect effect(false);
  effect.SetAppearance(SquareAppearance());
  EXPECT_TRUE(effect.HasAppearance());
  effect.SetPosition(60, 300);  // over the grey beside the page
  effect.Show(view);
  EXPECT_EQ(effect.ShownPageView(), view);
  // Ten units at the view's zoom, centred on the point.
  const double zoom = gHost.verdView->GetZoom(view);
  const DeviceRect bounds = effect.GetBounds();
  EXPECT_NEAR(bounds.right - bounds.left, 10 * zoom, 1);
  EXPECT_NEAR((bounds.left + bounds.right) / 2.0, 60, 1);
  EXPECT_EQ(At(QPoint(60, 300)), QColor(Qt::blue));

  effect.Hide(view);
  EXPECT_EQ(effect.ShownPageView(), nullptr);
  EXPECT_NE(At(QPoint(60, 300)), QColor(Qt::blue));
}

TEST_F(FloatingEffect, ASizeOfItsOwnIsCentredOnThePoint) {
  CVXAPFloatingEffect effect(false);
  effect.SetAppearance(SquareAppearance());
  effect.SetSize(100, 50);
  effect.SetPosition(300, 200);
  effect.Show(view);
  const DeviceRect bounds = effect.GetBounds();
  EXPECT_EQ(bounds, (DeviceRect{250, 175, 350, 225}));
  // Moved: the old place is drawn again without it.
  effect.SetPosition(60, 500);
  effect.Update();
  EXPECT_EQ(At(QPoint(60, 500)), QColor(Qt::blue));
}

}  // namespace
}  // namespace vidadi
