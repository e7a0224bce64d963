#pragma once
// The comments panel as the viewer knows it: the panel type "AnnotManager"
// with its record and toolbar, and the panel of the front document that
// toolbar buttons and menu commands act on.

#include "verd_menus.h"
#include "verd_types.h"

namespace vidadi {

class CVXAnnotPanelHandler;
class CVXPanelAnnotItem;

/// Init step: registers the panel type and its toolbar.
bool RegisterCommentsPanel();
/// Term step: takes the panel type away (every panel goes with it).
bool UnregisterCommentsPanel();

/// The comments panel of the front document, or null.
CVXAnnotPanelHandler* GetFrontCommentsPanel();
/// The atom of the panel type's name.
SXAtom CommentsPanelAtom();

// Menus of the panel (panel_menus.cpp).
VerdMenu BuildContextMenu(CVXAnnotPanelHandler& panel);
/// The menu of a row's open text editor: its edit commands, then the
/// comment's (panel_menus.cpp).
VerdMenu BuildTextEditMenu(CVXAnnotPanelHandler& panel, CVXPanelAnnotItem& item);
/// The panel's options menu (pull_right_menu.cpp).
VerdMenu BuildPullRightMenu(CVXAnnotPanelHandler& panel);
void FillSortMenu(VerdMenu menu, void* clientData);
/// Makes the menu the panel toolbar's Show menu.
void AttachPanelShowMenu(VerdMenu menu);
void FillStatusMenu(VerdMenu menu, void* clientData);

}  // namespace vidadi
