#pragma once
// Procedures a plug-in gives a menu to run each time the menu is about to
// open (VerdViewUserInterface.SetMenuWillShowProc), so it can fill it anew.

#include "verd_menus.h"

namespace verdant {

using MenuWillShowProc = void (*)(VerdMenu menu, void* clientData);

/// Null takes the menu's procedure away.
void SetMenuWillShow(VerdMenu menu, MenuWillShowProc proc, void* clientData);
/// Runs the menu's procedure, when it has one; its host errors pass on.
void RunMenuWillShow(VerdMenu menu);
bool HasMenuWillShow(VerdMenu menu);

}  // namespace verdant
