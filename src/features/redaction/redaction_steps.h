#pragma once
// The start-up and unload steps of redaction: the marks' handler, the
// marking tool and the buttons of the "Redaction" toolbar.

namespace vidadi {

/// Makes the handler, the tool, the tool's button and the apply button.
bool CreateRedactionObjects();
/// Destroys the tool; after the buttons, before the viewer's handlers,
/// which take the marks' handler with them.
bool DestroyRedactionObjects();

}  // namespace vidadi
