#pragma once
// The "document organizer" and "alert scopes" operations of the
// VerdViewUserInterface table (verd_view_ui_table.h).

#include "verd_organizer.h"

namespace verdant::organizer_ops {

void RegisterOrganizerProvider(const VerdOrganizerProvider* provider, void* clientData);
bool GetOrganizerSelection(VerdOrganizerSelection* selection);
void ReleaseOrganizerSelection(VerdOrganizerSelection* selection);
bool IsOrganizerEntryDocument(VerdOrganizerEntry entry);
bool IsOrganizerEntryUnavailable(VerdOrganizerEntry entry);
PDDoc OrganizerEntryDoc(VerdOrganizerEntry entry);
void BeginAlertScope(VXDoc doc);
void EndAlertScope();

}  // namespace verdant::organizer_ops
