#pragma once
// "Add Sticky Note Here" in the menu of a right click on a page: an open
// sticky note where the user clicked, selected and in view.
//
// Main thread only; the item is added each time the page menu is built.

namespace vidadi {

/// Installs the page menu's hook (once; the host keeps hooks for the life
/// of the process).
void AddCreateTextCommentItem();

}  // namespace vidadi
