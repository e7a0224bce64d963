#pragma once
// The Commenting Tools submenu: one item for each commenting tool, which
// chooses it as its button on the Commenting toolbar does. The items are
// made anew each time the menu opens, from the buttons there are then.

#include "verd_menus.h"

namespace vidadi {

/// Adds the item "CommentsTools" with its submenu at `position`; false
/// when the host cannot make the tools' items.
bool AddCommentingToolsItem(VerdMenu menu, std::int32_t position);

}  // namespace vidadi
