#pragma once
// What plug-ins add to the organizer: their provider records, and the
// toolbar and Document menu the providers fill. Both are made with the
// first organizer window and kept for the process, so each provider is
// called once. Main thread only.

#include "verd_organizer.h"

namespace verdant {
class HostMenu;
}

namespace verdant::organizer {

/// VerdViewUserInterface.RegisterOrganizerProvider.
void RegisterProvider(const VerdOrganizerProvider* provider, void* clientData);
/// Makes the toolbar and the menu when they are not there yet, and calls
/// every provider that has not filled them. A provider's host error passes
/// on after the others were called.
void MakeParts();
/// The Document menu's model, or null before MakeParts.
HostMenu* PartsMenu();

}  // namespace verdant::organizer
