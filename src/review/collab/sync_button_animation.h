#pragma once
// The switch of the Synchronize button's send-and-receive animation, which
// scripts reach through Collab.animateSyncButton. The review commands put
// their button's switch here when they make the button, and take it away
// before it goes. Main thread only.

namespace vidadi {

using SyncAnimationProc = void (*)(bool on);

/// Null takes the switch away.
void SetSyncAnimationProc(SyncAnimationProc proc);
/// Turns the animation on or off; nothing while no button is made.
void AnimateSyncButton(bool on);

}  // namespace vidadi
