/*
 * Holds one static record of the pointer, which page views write from their events and the getters
 * read back at once. A press gives the mouse to its view until the release. An Escape and an
 * untaken context press both last until the next press clears them.
 */
#include "host/viewer/pointer/mouse_state.h"

namespace verdant {

namespace {

struct State {
  bool down = false;
  bool cancelled = false;
  QPointF at;
  VXPageView view = nullptr;
  std::int16_t modifiers = 0;
  std::uint64_t timeMs = 0;          // of the last press, move or release
  VXPageView contextView = nullptr;  // a pending context press, or null
  QPointF contextAt;
};

State& TheState() {
  static State state;
  return state;
}

}  // namespace

void MouseState::Pressed(VXPageView view, QPointF at, std::int16_t modifiers,
                         std::uint64_t timeMs) {
  State& state = TheState();
  state.timeMs = timeMs;
  state.down = true;
  // Cleared only here, so an Escape during a drag still reads as cancelled after the release.
  state.cancelled = false;
  state.contextView = nullptr;  // a new click forgets the old
  state.view = view;
  state.at = at;
  state.modifiers = modifiers;
}

void MouseState::Moved(VXPageView view, QPointF at, std::uint64_t timeMs) {
  State& state = TheState();
  // Set before the test below: a move over another view still counts as the latest event, though
  // its position is dropped.
  state.timeMs = timeMs;
  // The view and the position are kept as a pair, so a point from another view must not replace
  // this one.
  if (state.down && view != state.view) return;  // the pressed view has the mouse
  state.view = view;
  state.at = at;
}

void MouseState::Released(VXPageView view, QPointF at, std::uint64_t timeMs) {
  State& state = TheState();
  state.timeMs = timeMs;
  state.down = false;
  // A release over another view ends the press but leaves the last position in the pressed view.
  if (view == state.view) state.at = at;
}

void MouseState::EscapePressed() { TheState().cancelled = true; }

void MouseState::ContextPressed(VXPageView view, QPointF at) {
  // Kept apart from the main press: down, view and at stay as they are, so a drag goes on
  // undisturbed.
  TheState().contextView = view;
  TheState().contextAt = at;
}

bool MouseState::TakeContextPress(VXPageView view, QPointF& at) {
  State& state = TheState();
  // A press pending in another view is left for that view, and `at` is written only when the
  // answer is true.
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

std::uint64_t MouseState::timeMs() { return TheState().timeMs; }

}  // namespace verdant
