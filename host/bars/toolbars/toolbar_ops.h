/*
 * Declares calls that work on opaque toolbar and button handles. A button is made on its own,
 * given its texts, icon and procedures, and placed with AddToolbarButton so that a toolbar can
 * show it. Behaviour comes from procedures paired with a data pointer that is passed back when
 * they are called.
 */
#pragma once
// The toolbar operations of VerdView and VerdViewUserInterface.

#include <cstdint>

#include "verd_icons.h"
#include "verd_toolbars.h"
#include "verd_view_ui_table.h"

namespace verdant::toolbar_ops {

VerdToolbar GetToolbarByName(const char* name);
VerdToolbar NewToolbar(const char* name, const char* title);
VerdToolButton NewToolButton(SXAtom name, bool separator);
VerdToolButton NewViewToolButton(SXAtom name, VerdViewButtonBuildProc build, void* data);
void ReleaseToolButton(VerdToolButton button);
void SetToolButtonExecuteProc(VerdToolButton button, VerdToolButtonExecuteProc proc, void* data);
// While no test procedure is set, a button counts as enabled and visible but not marked.
void SetToolButtonEnableProc(VerdToolButton button, VerdToolButtonTestProc proc, void* data);
void SetToolButtonMarkedProc(VerdToolButton button, VerdToolButtonTestProc proc, void* data);
void SetToolButtonVisibleProc(VerdToolButton button, VerdToolButtonTestProc proc, void* data);
void SetToolButtonHelpText(VerdToolButton button, const char* text);
// An empty label makes the button show its help text instead.
void SetToolButtonLabel(VerdToolButton button, const char* label, std::int16_t priority);
VerdToolButton FindToolbarButton(VerdToolbar toolbar, SXAtom name);
void AddToolbarButton(VerdToolbar toolbar, VerdToolButton button, std::int16_t position,
                      VerdToolButton neighbour);
// A toolbar used as a flyout no longer stands in a window's rows, and the toolbar the button
// stands on is refused.
void SetToolButtonFlyout(VerdToolButton button, VerdToolbar flyout);
void SetToolButtonColor(VerdToolButton button, const double* rgb);
void SetToolbarShown(VerdToolbar toolbar, bool shown);
void SetToolButtonIcon(VerdToolButton button, VerdIcon icon);
VerdIcon ToolButtonIcon(VerdToolButton button);
void RefreshToolButton(VerdToolButton button);
void SetToolbarEnableProc(VerdToolbar toolbar, VerdToolbarEnableProc proc, void* data);
// Neither part may belong to a join already, and the two must differ.
VerdToolbar NewJoinedToolbar(const char* name, const char* title, VerdToolbar first,
                             VerdToolbar second);

// Context menus of buttons.
void AddToolButtonMenuProc(VerdToolButton button, VerdToolButtonMenuProc proc, void* data);
void RemoveToolButtonMenuProc(VerdToolButton button, VerdToolButtonMenuProc proc, void* data);

// Tool choice.
SXAtom PreviousToolType();
bool ActivateToolOfType(SXAtom type, bool persistent);

// Tool creation.
std::int32_t DoubleClickInterval();

}  // namespace verdant::toolbar_ops
