// The mouse as tools poll it: a click that is pressed and released between
// two polls is still seen as a press, once; a release that arrives with
// the last move still ends the drag where it was released.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>

#include "mouse_polling.h"

namespace verdant {
namespace {

TEST(MousePolling, AQuickClickBetweenTwoPollsIsSeenOnce) {
  int argc = 1;
  char name[] = "mouse_polling_test";
  char* argv[] = {name, nullptr};
  QCoreApplication app(argc, argv);
  const auto view = reinterpret_cast<VXPageView>(&app);

  MouseState::Pressed(view, {10, 10}, 0);
  EXPECT_TRUE(PollMouseStillDown());  // held
  MouseState::Released(view, {10, 10});
  EXPECT_FALSE(PollMouseStillDown());

  // Pressed and released before the tool polled again.
  MouseState::Pressed(view, {20, 20}, 0);
  MouseState::Released(view, {20, 20});
  EXPECT_TRUE(PollMouseStillDown());
  EXPECT_FALSE(PollMouseStillDown());
  EXPECT_EQ(MouseState::position(), QPointF(20, 20));

  // The last move and the release reach one poll together: the poll still
  // says down, at the release point, so the drag ends there; then up.
  MouseState::Pressed(view, {0, 0}, 0);
  EXPECT_TRUE(PollMouseStillDown());
  QTimer::singleShot(0, [view] {
    MouseState::Moved(view, {50, 0});
    MouseState::Released(view, {100, 0});
  });
  EXPECT_TRUE(PollMouseStillDown());
  EXPECT_EQ(MouseState::position(), QPointF(100, 0));
  EXPECT_FALSE(PollMouseStillDown());
  EXPECT_EQ(MouseState::position(), QPointF(100, 0));
}

}  // namespace
}  // namespace verdant
