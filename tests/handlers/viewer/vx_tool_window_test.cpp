// A plug-in tool in the real window: chosen through the host, hit by a
// synthetic click at the right page point of a turned page, withdrawn
// cleanly when it goes.
#include <gtest/gtest.h>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <QAction>
#include <QTest>

#include <memory>

#include "handlers/viewer/vx_mgr.h"
#include "host/viewer/pages/page_canvas.h"
#include "host/window/viewer_window.h"
#include "tests/handlers/viewer/test_pin_tool.h"
#include "tests/host/document/sample_pdfs.h"
#include "tests/support/viewer_driver.h"

namespace vidadi {
namespace {

using testing::TestPinTool;
using verdant::testing::ViewerDriver;

/// A copy of a sample whose first page is turned a quarter clockwise.
std::string TurnedSample(verdant::testing::SamplePdfs& samples) {
  const std::string plain = samples.WithPages(2);
  QPDF pdf;
  pdf.processFile(plain.c_str());
  QPDFPageDocumentHelper(pdf).getAllPages().front().getObjectHandle().replaceKey(
      "/Rotate", QPDFObjectHandle::newInteger(90));
  const std::string turned = (samples.folder() / "turned.pdf").string();
  QPDFWriter writer(pdf, turned.c_str());
  writer.write();
  return turned;
}

/// Where a point of the upright Letter page 0, turned 90 degrees, shows in
/// the view: worked out here from the layout, not by the host's mapping.
QPointF ShownAt(const verdant::PageCanvas& canvas, double x, double y) {
  const verdant::PageSlot slot = canvas.layout().slot(0);
  const double scale = canvas.layout().scale();
  const QPointF offset = canvas.ContentOffset();
  // Turned clockwise, the page's bottom edge is on the left, its left edge on top.
  return {slot.x - offset.x() + scale * y, slot.y - offset.y() + scale * x};
}

class ViewerToolTest : public ::testing::Test {
 protected:
  ViewerDriver viewer;
  verdant::testing::SamplePdfs samples;
};

TEST_F(ViewerToolTest, ClickReachesToolAtPagePointOfTurnedPage) {
  viewer.Open(TurnedSample(samples));
  TestPinTool tool("TestPin");
  ASSERT_NE(viewer.window().command("Tool:TestPin"), nullptr);

  tool.ActivateTool(ToolChoice::kThisTool, ToolKeep::kKept);
  EXPECT_TRUE(tool.IsActive());
  EXPECT_EQ(viewer.window().tools().active().name(), "TestPin");
  EXPECT_EQ(tool.activations, 1);
  EXPECT_TRUE(tool.IsPersistent());

  const QPointF at = ShownAt(viewer.canvas(), 150, 300);
  QTest::mouseClick(viewer.canvas().viewport(), Qt::LeftButton, Qt::ShiftModifier, at.toPoint());

  ASSERT_EQ(tool.clicks.size(), 1u);
  const auto& click = tool.clicks.front();
  EXPECT_EQ(click.view, viewer.canvas().pageView());
  EXPECT_NEAR(click.x, at.toPoint().x(), 1e-9);
  EXPECT_NEAR(click.y, at.toPoint().y(), 1e-9);
  EXPECT_EQ(click.modifiers, kVerdModifierShift);
  EXPECT_EQ(click.clickCount, 1);
  EXPECT_TRUE(click.inClick);
  EXPECT_FALSE(tool.IsInClick());
  EXPECT_EQ(click.page, 0);
  // Within the pixel the click was rounded to.
  const double pixel = 1 / viewer.canvas().layout().scale();
  EXPECT_NEAR(click.pageX, 150, pixel);
  EXPECT_NEAR(click.pageY, 300, pixel);

  // And back: the page point maps to where it was clicked.
  double deviceX = 0, deviceY = 0;
  gHost.verdView->PagePointToDevice(click.view, 0, click.pageX, click.pageY, &deviceX, &deviceY);
  EXPECT_NEAR(deviceX, click.x, 1e-6);
  EXPECT_NEAR(deviceY, click.y, 1e-6);

  tool.ActivateTool(ToolChoice::kDefaultTool, ToolKeep::kOneUse);
  EXPECT_EQ(viewer.window().tools().active().name(), "Select");
  EXPECT_EQ(tool.deactivations, 1);
  EXPECT_EQ(gHost.verdView->GetActiveTool(), nullptr);
}

TEST_F(ViewerToolTest, FailingClickIsReportedAndLeavesTheToolWhole) {
  viewer.Open(samples.WithPages(1));
  TestPinTool tool("TestFailing");
  tool.failClicks = true;
  tool.ActivateTool(ToolChoice::kThisTool, ToolKeep::kOneUse);
  const std::size_t failuresBefore = viewer.failures().size();

  const QPointF at = ShownAt(viewer.canvas(), 100, 100);
  QTest::mouseClick(viewer.canvas().viewport(), Qt::LeftButton, Qt::NoModifier, at.toPoint());

  ASSERT_EQ(tool.clicks.size(), 1u);
  EXPECT_FALSE(tool.IsInClick());
  EXPECT_EQ(tool.driverSubtype(), kNullAtom);
  EXPECT_EQ(viewer.failures().size(), failuresBefore + 1);
}

TEST_F(ViewerToolTest, WithdrawnToolLeavesNoToolOrCommand) {
  viewer.Open(samples.WithPages(1));
  const VerdToolRecord* record = nullptr;
  {
    TestPinTool tool("TestGone");
    record = tool.Record();
    tool.ActivateTool(ToolChoice::kThisTool, ToolKeep::kOneUse);
    ASSERT_EQ(viewer.window().tools().active().name(), "TestGone");
  }
  EXPECT_EQ(CVXMgr::Instance()->FindTool(record), nullptr);
  EXPECT_EQ(viewer.window().tools().Find("TestGone"), nullptr);
  EXPECT_EQ(viewer.window().command("Tool:TestGone"), nullptr);
  EXPECT_EQ(viewer.window().tools().active().name(), "Select");
  // A click now goes to the default tool and reaches no freed record.
  QTest::mouseClick(viewer.canvas().viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(200, 200));
}

TEST_F(ViewerToolTest, PageViewGeometryRejectsWrongPages) {
  viewer.Open(samples.WithPages(2));
  const VXPageView view = viewer.canvas().pageView();
  EXPECT_EQ(gHost.verdView->PageViewPageNumber(view), 0);
  double x = 0, y = 0;
  const std::int32_t code =
      CatchHostError([&] { gHost.verdView->DevicePointToPage(view, 7, 10, 10, &x, &y); });
  EXPECT_EQ(code, kErrBadParameter);
  EXPECT_EQ(CatchHostError([&] { gHost.verdViewUI->PageAtDevicePoint(nullptr, 1, 1); }),
            kErrBadParameter);
}

}  // namespace
}  // namespace vidadi
