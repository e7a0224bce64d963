#pragma once
// VerdViewUserInterface's "menu items by name" operations: finding an item
// of a menu by its name and giving it another title.

#include <cstdint>

#include "verd_menus.h"

namespace verdant::menu_title_ops {

VerdMenuItem AcquireMenuItemByName(VerdMenu menu, const char* name);
void SetMenuItemTitle(VerdMenuItem item, const char* title);
std::int32_t MenuItemIndex(VerdMenuItem item);
/// VerdViewUserInterface.HandleAppURL: "verdant:" and a menu item's name.
bool HandleAppURL(const char* url);

}  // namespace verdant::menu_title_ops
