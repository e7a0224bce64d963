// The viewer manager repaints a document's page view when the rule of what
// it draws changes: hidden comments go from the window at once.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QEvent>

#include "handlers/viewer/vx_mgr.h"
#include "host/viewer/pages/page_canvas.h"
#include "host/window/viewer_document.h"
#include "host/window/viewer_window.h"
#include "model/filter/pd_annot_filter.h"
#include "tests/host/document/sample_pdfs.h"
#include "tests/support/viewer_driver.h"

namespace vidadi {
namespace {

/// Counts the paints of a widget.
class PaintCounter : public QObject {
 public:
  int paints = 0;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

TEST(ViewerManagerTest, HidingAndShowingCommentsRepaintsThePages) {
  verdant::testing::SamplePdfs samples;
  verdant::testing::ViewerDriver viewer;
  viewer.Open(samples.WithPages(1));
  ASSERT_NE(CVXMgr::Instance(), nullptr);
  ASSERT_NE(AnnotFilter(), nullptr);
  QWidget* pages = viewer.canvas().viewport();
  pages->show();
  QApplication::processEvents();
  PaintCounter counter;
  pages->installEventFilter(&counter);
  const PDDoc doc = viewer.window().document()->doc();

  AnnotFilter()->HideAll(doc, nullptr);
  QApplication::processEvents();
  EXPECT_GT(counter.paints, 0);
  counter.paints = 0;
  AnnotFilter()->ResetDocFilter(doc);
  QApplication::processEvents();
  EXPECT_GT(counter.paints, 0);
  pages->removeEventFilter(&counter);
}

}  // namespace
}  // namespace vidadi
