// A scroll view of the view suites: its window keeps the size it was given
// however tall its content, the content is scrolled as little as shows a
// view inside it, and it holds one content at a time.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QScrollArea>

#include <vector>

#include "host/runtime/core/host_errors.h"
#include "host/widgets/host_view.h"
#include "host/widgets/view_suites_served.h"
#include "host/widgets/view_window.h"
#include "tests/support/viewer_driver.h"

namespace verdant::widgets {
namespace {

constexpr int kButtons = 40;
constexpr int kWidth = 300;
constexpr int kHeight = 200;

VXViewRect Visible(VXView scroll) {
  VXViewRect shown{};
  ScrollViewSuite().GetVisibleRect(scroll, &shown);
  return shown;
}

VXViewRect FrameIn(QWidget* view, QWidget* content) {
  const QPoint at = view->mapTo(content, QPoint(0, 0));
  return {at.x(), at.y(), at.x() + view->width(), at.y() + view->height()};
}

bool Inside(const VXViewRect& inner, const VXViewRect& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

TEST(ScrollView, ATallContentScrollsInAWindowThatKeepsItsSize) {
  verdant::testing::ViewerDriver viewer;  // the application and the host
  ViewWindow window(QStringLiteral("Palette"), nullptr);
  const VXView scroll = ScrollViewSuite().NewScrollView(window.content().handle(), 1);
  const VXView list = ContainerViewSuite().NewTableContainer(scroll);
  ContainerViewSuite().SetColumnCount(list, 1);
  std::vector<QWidget*> buttons;
  for (int i = 0; i < kButtons; ++i)
    buttons.push_back(
        HostView::From(ControlViewSuite().NewPushButton(list, i + 1, "Stamp"), "test").widget());
  window.resize(kWidth, kHeight);
  window.show();
  QApplication::processEvents();
  EXPECT_EQ(window.size(), QSize(kWidth, kHeight));
  QWidget* content = HostView::From(list, "test").widget();

  // The opening shows the top; the last button lies below it.
  const VXViewRect top = Visible(scroll);
  EXPECT_EQ(top.top, 0);
  EXPECT_GT(top.bottom, 0);
  EXPECT_EQ(top.right - top.left, content->width()) << "no wider than the opening";
  EXPECT_FALSE(Inside(FrameIn(buttons.back(), content), top));

  struct Case {
    int button;
    bool movesFromBefore;
  } const cases[] = {{kButtons - 1, true}, {kButtons - 2, false}, {0, true}, {1, false}};
  for (const Case& c : cases) {
    const VXViewRect before = Visible(scroll);
    ScrollViewSuite().ScrollToView(scroll, HostView::Of(buttons[c.button])->handle());
    const VXViewRect after = Visible(scroll);
    EXPECT_TRUE(Inside(FrameIn(buttons[c.button], content), after)) << "button " << c.button;
    EXPECT_EQ(after.top != before.top, c.movesFromBefore) << "button " << c.button;
  }
  window.hide();
}

TEST(ScrollView, HoldsOneContentAtATime) {
  verdant::testing::ViewerDriver viewer;
  ViewWindow window(QStringLiteral("Palette"), nullptr);
  const VXView scroll = ScrollViewSuite().NewScrollView(window.content().handle(), 1);
  const VXView first = ContainerViewSuite().NewFlipContainer(scroll);
  EXPECT_THROW(ContainerViewSuite().NewFlipContainer(scroll), HostError);
  EXPECT_THROW(ContainerViewSuite().SetMargins(scroll, 1, 1, 1, 1), HostError);
  // Moved out, the content leaves the scroll view empty and free for another.
  ContainerViewSuite().AddChild(window.content().handle(), first);
  EXPECT_EQ(qobject_cast<QScrollArea*>(HostView::From(scroll, "test").widget())->widget(), nullptr);
  const VXView second = ContainerViewSuite().NewFlipContainer(scroll);
  // Gone, it leaves room too; a view outside is not the scroll view's to show.
  BaseViewSuite().Destroy(second);
  const VXViewRect empty = Visible(scroll);
  EXPECT_EQ(empty.right - empty.left, 0);
  const VXView third = ContainerViewSuite().NewTableContainer(scroll);
  EXPECT_NE(third, nullptr);
  EXPECT_THROW(ScrollViewSuite().ScrollToView(scroll, first), HostError);
}

}  // namespace
}  // namespace verdant::widgets
