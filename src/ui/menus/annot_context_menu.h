#pragma once
// The context menu of a comment on the page: made anew each time it is
// shown, with the commands that act on the selected comments.

#include <cstdint>

#include "verd_menus.h"
#include "verd_types.h"

namespace vidadi {

/// Shows the menu at a device point of the page view; the chosen command
/// runs before this returns. Host errors pass on.
void ShowAnnotContextMenu(VXPageView pageView, double x, double y);

/// Adds the menu's comment commands for the selected comments of the page
/// view's document to `menu`, from `position` on; answers how many. The
/// pop-up note window's menu gets them too.
std::int32_t FillAnnotContextMenu(VerdMenu menu, VXPageView pageView, std::int32_t position);

/// Deletes the selected comments of the page view's document as one undo
/// step, and whether the review lets the user delete them.
void DeleteSelectedVidadi(VXPageView pageView);
bool CanDeleteSelectedVidadi(VXPageView pageView);

}  // namespace vidadi
