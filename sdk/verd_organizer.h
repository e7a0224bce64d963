#pragma once
// The document organizer: a window of the viewer that lists documents (those
// open in windows and the recently opened files) and lets the user select
// them. Plug-ins add buttons to its toolbar and items to its Document menu
// through a provider record, and ask what is selected. Main thread only.

#include <cstddef>
#include <cstdint>

#include "verd_menus.h"
#include "verd_toolbars.h"
#include "verd_types.h"

VERD_DECLARE_HANDLE(VerdOrganizerEntry);  // one listed document, the organizer's

/// What a plug-in adds to the organizer. The host calls each procedure once
/// with the organizer's toolbar and its Document menu, when it first makes
/// the organizer window (at once when that window exists already). The
/// toolbar and menu live until the process ends.
struct VerdOrganizerProvider {
  std::size_t size;  // sizeof(VerdOrganizerProvider)
  void (*addToolButtons)(VerdToolbar toolbar, void* clientData);
  void (*addMenuItems)(VerdMenu menu, void* clientData);
};

/// The entries selected in the organizer, in the list's order. The entries
/// stay valid until the selection is released, also when the list changes
/// meanwhile.
struct VerdOrganizerSelection {
  std::size_t size;             // sizeof(VerdOrganizerSelection), set by the caller
  VerdOrganizerEntry* entries;  // the host's; null when nothing is selected
  std::int32_t count;
};
