#pragma once
// Toolbars and tool buttons that plug-ins put into the viewer's windows.
//
// Both are host objects found again by name. A toolbar lives until the
// process ends; a button until VerdView.ReleaseToolButton. A button shows
// its label, or without one its help text, and the help text as its tip.
// The procedures run on the main thread with the data handed over with
// them; the plug-in keeps that data alive while the button lives.

#include <cstdint>

#include "verd_menus.h"
#include "verd_types.h"

VERD_DECLARE_HANDLE(VerdToolbar);     // a named row of buttons, owned by the host
VERD_DECLARE_HANDLE(VerdToolButton);  // one button, released by its maker

/// What a click on the button does.
using VerdToolButtonExecuteProc = void (*)(void* clientData);
/// Whether the button is enabled, marked (shown pressed) or shown at all.
using VerdToolButtonTestProc = bool (*)(void* clientData);
/// Adds items to the context menu being built for the button.
using VerdToolButtonMenuProc = void (*)(VerdMenu menu, void* clientData);
/// Whether a toolbar's buttons can be used now.
using VerdToolbarEnableProc = bool (*)(void* clientData);

/// Where VerdView.AddToolbarButton puts a button beside its neighbour.
enum VerdToolbarPosition : std::int16_t {
  kVerdToolbarAfter = 0,   // after the neighbour, or last without one
  kVerdToolbarBefore = 1,  // before the neighbour, or first without one
};
