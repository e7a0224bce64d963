#pragma once
// The one authoring-handler record a plug-in handed the host: kept from its
// registration until the viewer shuts down, with the subtypes it serves.
// Main thread only.

#include <vector>

#include "verd_authoring_record.h"

namespace verdant::authoring {

/// VerdViewUserInterface.RegisterAuthoringHandler.
void RegisterAuthoringHandler(VerdAuthoringHandlerRecord* record);

/// The record, or null when none was registered.
VerdAuthoringHandlerRecord* AuthoringHandler();
/// Whether the record serves annotations of the subtype.
bool ServesType(SXAtom subtype);
/// Lets go of the record through its Destroy (at shutdown).
void ReleaseAuthoringHandler();

}  // namespace verdant::authoring
