#pragma once
// Building the plug-in's menus: items titled from the string table, with
// their procedures wrapped for the host, separators, names and copies.
// Every function adds at a position (kVerdMenuEnd: at the end) and gives
// back its own reference to the new item. Host failures pass on.

#include <cstdint>

#include "string_ids.h"
#include "verd_icons.h"
#include "verd_menus.h"

namespace vidadi {

/// The procedures of an item; any may be null.
struct MenuItemProcs {
  VerdMenuItemExecuteProc execute = nullptr;
  VerdMenuItemComputeProc enable = nullptr;
  VerdMenuItemComputeProc marked = nullptr;
  VerdMenuItemComputeProc visible = nullptr;
};

/// A keyboard shortcut: a character and kVerdMenuKey* modifiers.
struct MenuShortcut {
  char key = 0;
  std::int16_t modifiers = 0;
};

/// The title is the string of `title` (none below 0: an empty title).
void AddMenuItem(VerdMenu menu, const char* name, std::int32_t title, const MenuItemProcs& procs,
                 VerdMenu submenu, std::int32_t position, void* clientData);
/// The same with a title of its own (UTF-8), for items named by data, and
/// an icon (null: none).
void AddMenuItemTitled(VerdMenu menu, const char* name, const char* title,
                       const MenuItemProcs& procs, VerdMenu submenu, std::int32_t position,
                       void* clientData, VerdIcon icon = nullptr);
/// The same, with the visible procedure of `procs` installed as well.
void AddMenuItemWithVisibleProc(VerdMenu menu, const char* name, std::int32_t title,
                                const MenuItemProcs& procs, VerdMenu submenu, std::int32_t position,
                                void* clientData);
/// The same with a shortcut and an icon (null: none).
void AddMenuItemWithShortcut(VerdMenu menu, const char* name, std::int32_t title,
                             const MenuItemProcs& procs, VerdMenu submenu, MenuShortcut shortcut,
                             VerdIcon icon, std::int32_t position, void* clientData);
/// An item titled "-" and named "Vidadi:Separator".
void AddMenuSeparator(VerdMenu menu, std::int32_t position);

/// Turns `name` (of `capacity` bytes) into the menu's name, ":" and the
/// old name, cut to fit. kErrBadParameter without a menu or a name.
void MakeCommandName(VerdMenu menu, char* name, std::size_t capacity);

/// Empties the menu, and every submenu below it the same way.
void RemoveAllMenuItems(VerdMenu menu);
/// Adds a copy of every item of `source` to `destination` in order, from
/// `position` on (which advances unless it is kVerdMenuEnd); answers how
/// many were copied.
std::int32_t CopyMenuItems(VerdMenu destination, VerdMenu source, std::int32_t position);
/// Empties `destination` and copies every item of `source` to its end.
void RebuildMenu(VerdMenu destination, VerdMenu source);

}  // namespace vidadi
