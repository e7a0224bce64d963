#include "mouse_polling.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>

namespace verdant {

namespace {

struct State {
  bool down = false;
  bool cancelled = false;
  QPointF at;
  VXPageView view = nullptr;
  std::int16_t modifiers = 0;
  VXPageView contextView = nullptr;  // a pending context press, or null
  QPointF contextAt;
  int clicks = 0;  // click callbacks under way
  // A press since the last poll, even one already released: a quick click
  // between two polls is still seen as one.
  bool pressedSincePoll = false;
};

State& TheState() {
  static State state;
  return state;
}

constexpr int kStepMs = 10;
constexpr unsigned long kRestMs = 2;  // between polls that found nothing to do

}  // namespace

void MouseState::Pressed(VXPageView view, QPointF at, std::int16_t modifiers) {
  State& state = TheState();
  state.down = true;
  state.pressedSincePoll = true;
  state.cancelled = false;
  if (!MousePolling()) state.contextView = nullptr;  // a new click forgets the old
  state.view = view;
  state.at = at;
  state.modifiers = modifiers;
}

void MouseState::Moved(VXPageView view, QPointF at) {
  State& state = TheState();
  if (state.down && view != state.view) return;  // the pressed view has the mouse
  state.view = view;
  state.at = at;
}

void MouseState::Released(VXPageView view, QPointF at) {
  State& state = TheState();
  state.down = false;
  if (view == state.view) state.at = at;
}

void MouseState::EscapePressed() { TheState().cancelled = true; }

void MouseState::ContextPressed(VXPageView view, QPointF at) {
  TheState().contextView = view;
  TheState().contextAt = at;
}

bool MouseState::TakeContextPress(VXPageView view, QPointF& at) {
  State& state = TheState();
  if (state.contextView == nullptr || state.contextView != view) return false;
  state.contextView = nullptr;
  at = state.contextAt;
  return true;
}
void MouseState::ModifiersChanged(std::int16_t modifiers) { TheState().modifiers = modifiers; }

bool MouseState::down() { return TheState().down; }
QPointF MouseState::position() { return TheState().at; }
VXPageView MouseState::view() { return TheState().view; }
std::int16_t MouseState::modifiers() { return TheState().modifiers; }
bool MouseState::cancelled() { return TheState().cancelled; }

bool MousePolling() { return TheState().clicks > 0; }

StMouseClick::StMouseClick() { ++TheState().clicks; }
StMouseClick::~StMouseClick() { --TheState().clicks; }

bool PollMouseStillDown() {
  const StMouseClick polling;  // a poll outside a click holds off the same
  if (!QCoreApplication::instance()) return false;
  const QPointF before = TheState().at;
  const bool wasDown = TheState().down;
  QCoreApplication::processEvents(QEventLoop::AllEvents, kStepMs);
  State& state = TheState();
  // Rest also while the button is up: a tool waiting for its second click
  // would otherwise keep a processor busy until it comes.
  if (state.down == wasDown && !state.pressedSincePoll && state.at == before)
    QThread::msleep(kRestMs);
  // A release that came with the last move in the same step: the tool is
  // told the button is still down once more, so that it reads the release
  // point as the drag's last; the next poll tells the release.
  const bool releasedAway = wasDown && !state.down && state.at != before;
  const bool down = state.down || state.pressedSincePoll || releasedAway;
  state.pressedSincePoll = false;
  return down;
}

}  // namespace verdant
