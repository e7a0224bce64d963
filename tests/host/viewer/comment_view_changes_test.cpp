// A comment that a script changes is drawn and hit where it now is, and
// not where it was: the page view keeps what it learns of comments between
// repaints, and every kind of change must reach it.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include <string>

#include "host/console/console_dock.h"
#include "host/runtime/core/host_errors.h"
#include "host/tables/served_tables.h"
#include "host/viewer/pages/page_canvas.h"
#include "host/window/viewer_window.h"
#include "tests/host/document/sample_pdfs.h"
#include "tests/support/viewer_driver.h"

namespace verdant {
namespace {

using testing::ViewerDriver;

struct PageRect {
  double left, bottom, right, top;
};
constexpr PageRect kFirstPlace{10, 10, 20, 20};  // the sample file's square
constexpr PageRect kSecondPlace{300, 400, 400, 500};

class CommentViewChanges : public ::testing::Test {
 protected:
  void SetUp() override {
    window_ = &viewer_.Open(files_.WithPages(1));
    ASSERT_TRUE(viewer_.WaitUntilDrawn());
    viewer_.Keys(QKeySequence(Qt::CTRL | Qt::Key_J));
    ASSERT_TRUE(window_->console()->isVisible());
    Run("var square = this.getVidadi()[0]");
  }

  /// Runs a line in the console and waits for the view to be drawn again.
  void Run(const std::string& line) {
    // Written apart in the line, so that its echo does not count.
    const int run = ++runs_;
    const QString done = QStringLiteral("ran %1").arg(run);
    ConsoleDock& console = *window_->console();
    viewer_.TypeInto(console.input(), QString::fromStdString(line) +
                                          QStringLiteral("; console.log('ran', %1)").arg(run));
    QTest::keyClick(console.input(), Qt::Key_Return);
    ASSERT_TRUE(console.output().contains(done)) << line << "\n" << console.output().toStdString();
    QTest::qWait(50);
    ASSERT_TRUE(viewer_.WaitUntilDrawn());
  }

  /// Whether the comment is found under the middle of the rectangle's left
  /// side, where an unfilled square is hit.
  bool HitAt(const PageRect& place) {
    const auto at =
        viewer_.canvas().PageToDevicePoint(0, place.left, (place.bottom + place.top) / 2);
    const StHostFrame frame;
    return VerdViewServed().table.AnnotAtDevicePoint(viewer_.canvas().handle(), at[0], at[1]) !=
           nullptr;
  }

  /// Whether anything but white shows within the rectangle, or within a
  /// status icon's room right of its top corner.
  bool InkedAt(const PageRect& place, bool iconRoom = false) {
    const QImage shot = viewer_.Grab();
    const PageCanvas& canvas = viewer_.canvas();
    const auto a = canvas.PageToDevicePoint(0, place.left, place.top);
    const auto b = canvas.PageToDevicePoint(0, place.right, place.bottom);
    QRectF device = QRectF(QPointF(a[0], a[1]), QPointF(b[0], b[1])).normalized();
    if (iconRoom) device = QRectF(device.right() + 2, device.top() - 8, 8, 8);
    const double ratio = shot.devicePixelRatio();
    const QRect area =
        QRectF(device.topLeft() * ratio, device.bottomRight() * ratio).toAlignedRect() &
        shot.rect();
    for (int y = area.top(); y <= area.bottom(); ++y)
      for (int x = area.left(); x <= area.right(); ++x)
        if (shot.pixelColor(x, y) != QColor(Qt::white)) return true;
    return false;
  }

  /// Drawn and hit at one place at most, and nowhere else.
  void ExpectShownAt(const PageRect* place, bool hit, const char* when) {
    SCOPED_TRACE(when);
    for (const PageRect* each : {&kFirstPlace, &kSecondPlace}) {
      EXPECT_EQ(InkedAt(*each), each == place) << (each == &kFirstPlace ? "first" : "second");
      EXPECT_EQ(HitAt(*each), each == place && hit) << (each == &kFirstPlace ? "first" : "second");
    }
  }

  testing::SamplePdfs files_;
  ViewerDriver viewer_;
  ViewerWindow* window_ = nullptr;
  int runs_ = 0;
};

TEST_F(CommentViewChanges, AChangedCommentIsDrawnAndHitWhereItNowIs) {
  struct Step {
    const char* script;
    const PageRect* place;  // where it is drawn; null: nowhere
    bool hit;
    bool icon;  // the status icon of a comment with a text
  };
  const Step steps[] = {
      {"", &kFirstPlace, true, false},
      {"square.rect = [300, 400, 400, 500]", &kSecondPlace, true, false},
      {"this.annotFilter = {Author: {'Nobody': true}}", nullptr, false, false},
      {"this.annotFilter = {}", &kSecondPlace, true, false},
      {"square.contents = 'A note'", &kSecondPlace, true, true},
      {"square.contents = ''", &kSecondPlace, true, false},
      {"square.readOnly = true", &kSecondPlace, false, false},
      {"square.readOnly = false", &kSecondPlace, true, false},
      {"square.hidden = true", nullptr, false, false},
      {"square.hidden = false; square.rect = [10, 10, 20, 20]", &kFirstPlace, true, false},
  };
  for (const Step& step : steps) {
    if (*step.script != '\0') Run(step.script);
    ExpectShownAt(step.place, step.hit, step.script);
    EXPECT_EQ(InkedAt(kSecondPlace, true), step.icon) << step.script;
  }
}

}  // namespace
}  // namespace verdant
