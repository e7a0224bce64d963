#pragma once
// The Comments menu of the menu bar, after the viewer's Document menu, with
// the commands that work in this viewer so far.

namespace vidadi {

/// Init step: makes the menu and its items.
bool CreateCommentsMenu();
/// Term step: takes the menu out of the menu bar.
bool DestroyCommentsMenu();

}  // namespace vidadi
