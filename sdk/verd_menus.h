#pragma once
// Menus and menu items of the viewer (VerdView "menus").
//
// Menus and items are reference counted: every call that answers one
// (New..., Acquire..., CopyMenuItem) hands the caller a reference, which it
// gives back with ReleaseMenu or ReleaseMenuItem. A menu holds its items and
// an item its submenu, so a plug-in may release its references once it has
// added them. Main thread only.

#include <cstdint>

#include "verd_types.h"

VERD_DECLARE_HANDLE(VerdMenu);      // a menu: of the menu bar, a submenu, or a pop-up
VERD_DECLARE_HANDLE(VerdMenuItem);  // an item of a menu (or not yet added to one)
VERD_DECLARE_HANDLE(VerdMenubar);   // the viewer's menu bar: one for every window

/// An item's command, called with the client data given with it.
using VerdMenuItemExecuteProc = void (*)(void* clientData);
/// Whether an item is enabled, marked (checked) or visible now; called each
/// time the item is shown or run.
using VerdMenuItemComputeProc = bool (*)(void* clientData);

/// A position in a menu that means "after the last item".
inline constexpr std::int32_t kVerdMenuEnd = 9999;

/// Modifier flags of an item's keyboard shortcut. The character alone (0)
/// is typed with no modifier.
inline constexpr std::int16_t kVerdMenuKeyShift = 0x1;
inline constexpr std::int16_t kVerdMenuKeyAlt = 0x2;
inline constexpr std::int16_t kVerdMenuKeyControl = 0x4;
