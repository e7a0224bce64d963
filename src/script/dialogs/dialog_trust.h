#pragma once
// Whose dialog a script opens: the user's own scripts (the console, a batch
// run's script, the application's start-up scripts, and the buttons those
// made) open trusted dialogs; any other script's dialog carries the warning
// that a script opened it. A document's own script never counts as the
// user's, whatever runs beneath it.

#include "qshft_table.h"

namespace vidadi {

/// Whether a dialog the engine's current script opens now is trusted.
bool InTrustedDialogContext(QSHFTContext engine);

/// Marks an event (made, not yet run) as run for a button that a trusted
/// script made, so that the dialogs its script opens are trusted. Nothing is
/// marked while a document's own script is on the engine's stack: what such
/// a script presses stays its own.
void MarkTrustedMakerEvent(QSHFTContext engine, QSHFTObject event);

}  // namespace vidadi
