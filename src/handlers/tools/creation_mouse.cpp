/*
 * Reports a button change by comparing each reading with the last: held, held, released gives
 * kNone, kNone, kRelease, because down_ starts true.
 */
#include "creation_mouse.h"

#include "host_tables.h"

namespace vidadi {

CreationEvent CreationMouse::Poll() {
  const bool down = gHost.verdView->IsMouseStillDown();
  // Read before the early return, so where() is current even for kNone.
  gHost.verdView->GetMousePosition(pageView_, &where_.x, &where_.y);
  if (down == down_) return CreationEvent::kNone;
  down_ = down;
  return down ? CreationEvent::kPress : CreationEvent::kRelease;
}

bool CreationMouse::TakeContextClick(DoublePoint& at) const {
  return gHost.verdView->TakeContextClick(pageView_, &at.x, &at.y);
}

bool CreationMouse::Cancelled() { return gHost.verdView->CheckCancelKey(); }

}  // namespace vidadi
