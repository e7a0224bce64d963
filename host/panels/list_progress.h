#pragma once
// VerdViewUserInterface's "progress of long work": a progress window over
// the active window for work that keeps the event loop waiting, such as
// rebuilding a list of thousands of rows.

#include "verd_progress.h"

namespace verdant::list_progress {

/// The monitor and the client data to call it with; null without a window
/// to show it over.
const VerdProgressMonitor* GetProgressMonitor(void** outClientData);

}  // namespace verdant::list_progress
