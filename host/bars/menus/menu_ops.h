/*
 * Declares the menu operations as free functions over opaque handles, with menus, items and the
 * menu bar each reached through their own handle type. A typical caller makes a menu and its
 * items, sets the items' procedures, adds the items to the menu and the menu to the bar, then
 * releases its own references.
 */
#pragma once
// VerdView's "menus" and "selection kinds" operations (verd_view_table.h).

#include <cstdint>

#include "verd_icons.h"
#include "verd_menus.h"

namespace verdant::menu_ops {

VerdMenu NewMenu(const char* title, const char* name, VerdExtension extension);
void ReleaseMenu(VerdMenu menu);
SXAtom MenuName(VerdMenu menu);
std::int32_t MenuItemCount(VerdMenu menu);
// Indexes count from 0, and one outside the menu raises. Balance the result with ReleaseMenuItem.
VerdMenuItem AcquireMenuItemByIndex(VerdMenu menu, std::int32_t index);
void AddMenuItem(VerdMenu menu, VerdMenuItem item, std::int32_t position);
VerdMenuItem NewMenuItem(const char* title, const char* name, VerdMenu submenu, bool longMenusOnly,
                         char shortcut, std::int16_t modifiers, VerdIcon icon,
                         VerdExtension extension);
void ReleaseMenuItem(VerdMenuItem item);
void RemoveMenuItem(VerdMenuItem item);
void SetMenuItemExecuteProc(VerdMenuItem item, VerdCallback execute, void* clientData);
void SetMenuItemEnableProc(VerdMenuItem item, VerdCallback enable, void* clientData);
void SetMenuItemMarkedProc(VerdMenuItem item, VerdCallback marked, void* clientData);
void SetMenuItemVisibleProc(VerdMenuItem item, VerdCallback visible, void* clientData);
VerdMenu AcquireSubmenu(VerdMenuItem item);
VerdMenuItem CopyMenuItem(VerdMenuItem item);
VerdMenubar GetMenubar();
// Null when the bar has no such menu; otherwise balance it with ReleaseMenu.
VerdMenu AcquireMenuByName(VerdMenubar menubar, const char* name);
std::int32_t MenubarIndexOfMenu(VerdMenubar menubar, VerdMenu menu);
void AddMenuToMenubar(VerdMenubar menubar, VerdMenu menu, std::int32_t index);
void RemoveMenuFromMenubar(VerdMenubar menubar, VerdMenu menu);
bool PopUpMenu(VXPageView pageView, VerdMenu menu, double x, double y, bool runChosen,
               std::int32_t highlighted);

// Passes over a disabled item or a separator and answers false.
bool ExecuteMenuItem(VerdMenuItem item);
bool IsMenuItemEnabled(VerdMenuItem item);

bool IsDocClosing(VXDoc doc);

}  // namespace verdant::menu_ops
