/*
 * Passes the animation switch to whichever procedure is set, and does nothing without one.
 */
#include "review/collab/sync_button_animation.h"

namespace vidadi {

namespace {
SyncAnimationProc gProc = nullptr;
}  // namespace

void SetSyncAnimationProc(SyncAnimationProc proc) { gProc = proc; }

void AnimateSyncButton(bool on) {
  if (gProc != nullptr) gProc(on);
}

}  // namespace vidadi
