// The pencil and the eraser in the real window: strokes drawn close
// together in time make one comment, the eraser cuts a stroke in two,
// Escape while erasing keeps everything, and erasing the last stroke
// deletes the comment.
#include <gtest/gtest.h>

#include <QAction>
#include <QTest>

#include <cmath>
#include <vector>

#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "core/host/host_tables.h"
#include "core/text/scoped_pd_page.h"
#include "handlers/ink/ink_strokes.h"
#include "handlers/ink/vx_ink_tool_base.h"
#include "host/viewer/pages/page_canvas.h"
#include "host/window/viewer_document.h"
#include "host/window/viewer_window.h"
#include "model/pd_annot.h"
#include "model/pd_annot_factory.h"
#include "tests/host/document/sample_pdfs.h"
#include "tests/support/viewer_driver.h"

namespace vidadi {
namespace {

using verdant::testing::ViewerDriver;

class InkToolsTest : public ::testing::Test {
 protected:
  void SetUp() override { viewer.Open(samples.WithPages(2)); }
  void PickTool(const char* type) {
    QAction* button = viewer.window().findChild<QAction*>(QStringLiteral("Vidadi:Tool:") +
                                                          QString::fromUtf8(type));
    ASSERT_NE(button, nullptr) << type << " has its button";
    button->trigger();
  }
  QPoint Shown(double x, double y, std::int32_t page = 0) const {
    double atX = 0, atY = 0;
    gHost.verdView->PagePointToDevice(viewer.canvas().pageView(), page, x, y, &atX, &atY);
    return {static_cast<int>(std::lround(atX)), static_cast<int>(std::lround(atY))};
  }
  /// A stroke from one page point to another, at a hand's pace: the pencil
  /// takes a point at most every few milliseconds.
  void Stroke(double x0, double y0, double x1, double y1) {
    constexpr int kSteps = 10;
    constexpr int kStepMs = 15;
    std::vector<ViewerDriver::ClickStep> steps;
    for (int i = 1; i <= kSteps; ++i)
      steps.push_back(
          {Shown(x0 + (x1 - x0) * i / kSteps, y0 + (y1 - y0) * i / kSteps), true, kStepMs});
    steps.push_back({Shown(x1, y1), false});
    viewer.ClickSteps(Shown(x0, y0), steps);
  }
  std::vector<CPDAnnot*> Inks() {
    const ScopedPDPage page(gHost.pdModel->AcquirePage(viewer.window().document()->doc(), 0));
    std::vector<CPDAnnot*> found;
    for (std::int32_t i = 0; i < gHost.pdModel->PageAnnotCount(page.get()); ++i) {
      const PDAnnot annot = gHost.pdModel->PageAnnotAt(page.get(), i);
      if (gHost.pdModel->VidadIubtype(annot) == gHost.core->InternAtom("Ink"))
        found.push_back(AnnotFactory()->FindOrCreateAnnot(0, annot));
    }
    return found;
  }
  static InkStrokes StrokesOfAnnot(CPDAnnot& annot) {
    CAgg gestures;
    annot.GetProperty(gHost.core->InternAtom("gestures"), gestures);
    return StrokesOf(gestures);
  }

  ViewerDriver viewer;
  verdant::testing::SamplePdfs samples;
};

TEST_F(InkToolsTest, StrokesCloseInTimeMakeOneComment) {
  PickTool("Ink");
  Stroke(100, 500, 300, 500);
  Stroke(100, 450, 300, 450);
  ASSERT_EQ(Inks().size(), 1u);
  EXPECT_EQ(StrokesOfAnnot(*Inks().front()).size(), 2u);
  const InkStroke first = StrokesOfAnnot(*Inks().front()).front();
  const double pixel = 1.5 / viewer.canvas().layout().scale();
  EXPECT_NEAR(first.front().x.ToDouble(), 100, pixel);
  EXPECT_NEAR(first.back().x.ToDouble(), 300, pixel);
  EXPECT_NEAR(first.back().y.ToDouble(), 500, pixel);

  // After a pause longer than the window, a new comment.
  ViewerDriver::Later(static_cast<int>(CVXInkToolBase::kContinuationWindow.count() / 1000) + 200);
  Stroke(100, 400, 300, 400);
  EXPECT_EQ(Inks().size(), 2u);
  // A click without a move draws nothing.
  const QPoint at = Shown(100, 300);
  viewer.ClickSteps(at, {{at, false}});
  EXPECT_EQ(Inks().size(), 2u);
  EXPECT_TRUE(viewer.window().tools().active().name() == "Ink") << "the pencil stays";
  EXPECT_TRUE(viewer.failures().empty());
}

TEST_F(InkToolsTest, TheEraserCutsAStrokeAndDeletesWhatIsLeftEmpty) {
  PickTool("Ink");
  Stroke(100, 500, 400, 500);
  ASSERT_EQ(Inks().size(), 1u);
  CPDAnnot& ink = *Inks().front();
  const InkStrokes drawn = StrokesOfAnnot(ink);
  ASSERT_EQ(drawn.size(), 1u);
  ASSERT_GT(drawn.front().size(), 4u);

  PickTool("EraseInk");
  // Across the middle of the stroke, top to bottom.
  viewer.QueueDrag(Shown(250, 530), Shown(250, 470), 6);
  const InkStrokes cut = StrokesOfAnnot(ink);
  ASSERT_EQ(cut.size(), 2u) << "one stroke on each side of the eraser";
  EXPECT_GT(cut[0].front().x.ToDouble(), 250) << "the later part comes first";
  EXPECT_LT(cut[1].back().x.ToDouble(), 250);

  // Escape while erasing keeps every stroke.
  QWidget* view = viewer.canvas().viewport();
  const QPoint top = Shown(150, 530), bottom = Shown(150, 470);
  viewer.Press(top);
  viewer.MoveTo(bottom, true);
  QTest::keyClick(view, Qt::Key_Escape);
  viewer.MoveTo(bottom, true, 500);
  viewer.Release(bottom);
  EXPECT_EQ(StrokesOfAnnot(ink), cut);

  // Erasing along the whole line leaves nothing: the comment goes, and one
  // undo brings it back.
  viewer.QueueDrag(Shown(90, 500), Shown(410, 500), 40);
  EXPECT_TRUE(Inks().empty());
  viewer.Command("Undo");
  ASSERT_EQ(Inks().size(), 1u);
  EXPECT_EQ(StrokesOfAnnot(*Inks().front()), cut);
  EXPECT_TRUE(viewer.failures().empty());
}

}  // namespace
}  // namespace vidadi
