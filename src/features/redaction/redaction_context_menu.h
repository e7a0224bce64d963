#pragma once
// The context menu of a redaction mark: the apply command first, then the
// comments' own commands.

#include "verd_menus.h"

namespace vidadi {

/// Puts the apply command and a separator at the top of the menu.
void AddRedactionMenuItems(VerdMenu menu);

}  // namespace vidadi
