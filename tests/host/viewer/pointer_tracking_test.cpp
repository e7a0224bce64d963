// A tracker that follows the pointer after a press: the page view hands it
// each event as it comes, with the page under the pointer, until it is
// done; Escape and a closing window end it; the mouse's state answers from
// the last event without running the event loop.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>

#include <vector>

#include "host/comments/annots/annot_view_ops.h"
#include "host/viewer/pages/page_canvas.h"
#include "host/window/viewer_window.h"
#include "tests/host/document/sample_pdfs.h"
#include "tests/support/viewer_driver.h"

namespace verdant {
namespace {

using testing::ViewerDriver;

/// Keeps what reached it; done at the release (or at Escape).
struct Recorder {
  VerdPointerTracker record{sizeof(VerdPointerTracker), &OnPointer, &OnDropped, this};
  std::vector<VerdPointerEvent> events;
  int dropped = 0;

  static bool OnPointer(VerdPointerTracker* tracker, const VerdPointerEvent* event) {
    auto* self = static_cast<Recorder*>(tracker->clientData);
    self->events.push_back(*event);
    return event->kind != VerdPointerKind::kRelease && event->kind != VerdPointerKind::kCancel;
  }
  static void OnDropped(VerdPointerTracker* tracker) {
    ++static_cast<Recorder*>(tracker->clientData)->dropped;
  }
  std::vector<VerdPointerKind> kinds() const {
    std::vector<VerdPointerKind> out;
    for (const VerdPointerEvent& event : events) out.push_back(event.kind);
    return out;
  }
};

class PointerTrackingTest : public ::testing::Test {
 protected:
  void SetUp() override { viewer.Open(samples.WithPages(1)); }
  PageCanvas& canvas() { return viewer.canvas(); }
  QPoint OnPage(double x, double y) {
    const auto at = static_cast<PageViewPort&>(canvas()).PageToDevicePoint(0, x, y);
    return QPoint(qRound(at[0]), qRound(at[1]));
  }
  void Track(Recorder& recorder) { view_ops::TrackPointer(canvas().pageView(), &recorder.record); }

  ViewerDriver viewer;
  testing::SamplePdfs samples;
};

TEST_F(PointerTrackingTest, EachEventComesWithItsPageUntilTheTrackerIsDone) {
  Recorder recorder;
  const QPoint from = OnPage(100, 600), to = OnPage(200, 500);
  viewer.Press(from);
  Track(recorder);
  viewer.MoveTo(to, true);
  // The second press of a double click comes as a press and again as a
  // double click: the tracker hears it once.
  viewer.Press(to);
  QMouseEvent twice(QEvent::MouseButtonDblClick, to, canvas().viewport()->mapToGlobal(to),
                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(canvas().viewport(), &twice);
  viewer.Release(to);
  viewer.MoveTo(from, false);  // done: no longer the tracker's

  using Kind = VerdPointerKind;
  ASSERT_EQ(recorder.kinds(), (std::vector<Kind>{Kind::kMove, Kind::kPress, Kind::kRelease}));
  const VerdPointerEvent& moved = recorder.events.front();
  EXPECT_EQ(moved.size, sizeof(VerdPointerEvent));
  EXPECT_EQ(moved.pageView, canvas().pageView());
  EXPECT_EQ(moved.page, 0);
  EXPECT_NEAR(moved.pageX, 200, 1);
  EXPECT_NEAR(moved.pageY, 500, 1);
  EXPECT_GT(recorder.events[1].timeMs, moved.timeMs) << "the events' own clock";
  EXPECT_EQ(recorder.dropped, 0);

  // Between pages there is no page.
  Recorder outside;
  viewer.Press(from);
  Track(outside);
  viewer.MoveTo(QPoint(2, 2), true);
  viewer.Release(QPoint(2, 2));
  ASSERT_EQ(outside.events.size(), 2u);
  EXPECT_EQ(outside.events.front().page, -1);
}

TEST_F(PointerTrackingTest, EscapeAndAClosingWindowEndTheTracking) {
  Recorder cancelled;
  viewer.Press(OnPage(100, 600));
  Track(cancelled);
  QTest::keyClick(canvas().viewport(), Qt::Key_Escape);
  viewer.MoveTo(OnPage(150, 600), true);
  EXPECT_EQ(cancelled.kinds(), std::vector<VerdPointerKind>{VerdPointerKind::kCancel});
  viewer.Release(OnPage(150, 600));

  // A second tracker drops the first; a closing window drops the second.
  Recorder first, second;
  viewer.Press(OnPage(100, 600));
  Track(first);
  Track(second);
  EXPECT_EQ(first.dropped, 1);
  EXPECT_TRUE(viewer.window().CloseDocument());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the page view goes
  EXPECT_EQ(second.dropped, 1);
  EXPECT_TRUE(second.events.empty());
  EXPECT_NO_THROW(view_ops::EndPointerTracking(&second.record)) << "held by no view: nothing";
}

TEST_F(PointerTrackingTest, TheMouseAnswersFromTheLastEventWithoutRunningTheLoop) {
  const QPoint at = OnPage(100, 600);
  viewer.Press(at);
  EXPECT_TRUE(view_ops::IsMouseStillDown());
  // A release still queued is not the mouse's yet: asking runs no events.
  QCoreApplication::postEvent(
      canvas().viewport(),
      new QMouseEvent(QEvent::MouseButtonRelease, at, canvas().viewport()->mapToGlobal(at),
                      Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
  EXPECT_TRUE(view_ops::IsMouseStillDown());
  QApplication::processEvents();
  EXPECT_FALSE(view_ops::IsMouseStillDown());
  double x = 0, y = 0;
  view_ops::GetMousePosition(canvas().pageView(), &x, &y);
  EXPECT_EQ(QPointF(x, y), QPointF(at));
}

}  // namespace
}  // namespace verdant
