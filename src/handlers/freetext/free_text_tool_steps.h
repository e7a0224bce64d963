#pragma once
// Start-up and shutdown of the FreeText family: the three kinds' handlers
// and tools, their buttons, and the one handler the host sees for them.

namespace vidadi {

/// Makes the callout, text box and typewriter handlers with their buttons,
/// then the FreeText handler that forwards to them. Answers success.
bool InitFreeTextTools();
/// Takes back the pasting of clipboard text as a text box.
bool TermFreeTextState();
/// Destroys them in the reverse order, the forwarding handler first.
bool TermFreeTextTools();

}  // namespace vidadi
