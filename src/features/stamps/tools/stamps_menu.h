#pragma once
// The Stamps menu, a submenu of the Comments menu: the favourite stamps,
// one submenu per category with its stamps, and the commands that add the
// current stamp to the favourites or take it out. Choosing a stamp makes it
// the current stamp and the Stamp tool the active one. The menu follows
// the catalogue: every change rebuilds it from the event loop.

namespace vidadi {

/// Init step (after the Comments menu): makes the menu.
bool CreateStampsMenu();
/// Term step: forgets the menu (the Comments menu holds it).
bool DestroyStampsMenu();

}  // namespace vidadi
