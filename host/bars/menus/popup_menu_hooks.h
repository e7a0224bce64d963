#pragma once
// Plug-ins' hooks into the viewer's own pop-up menus: each time the viewer
// builds one (the pop-up note window's menu), the hooks of its name fill a
// model menu whose items show above the viewer's own. Main thread only.

#include <string>

#include "verd_types.h"

namespace verdant {

class HostMenu;

/// VerdView.AddPopupMenuHook.
void AddPopupMenuHook(const char* menuName, VerdCallback hook, void* clientData);

/// Runs the hooks of the menu's name on it, in the order they were added;
/// while they run PopupMenuAnnot answers `annot`. Errors pass on to the
/// caller's frame.
void RunPopupMenuHooks(HostMenu& menu, PDAnnot annot);

/// VerdViewUserInterface.PopupMenuAnnot.
PDAnnot PopupMenuAnnot();

}  // namespace verdant
