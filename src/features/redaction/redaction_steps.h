#pragma once
// The start-up and unload steps of redaction: the marks' handler, the
// marking tool and the buttons of the "Redaction" toolbar.

namespace vidadi {

class CVXRedactTool;

/// Makes the handler, the tool, the tool's button and the apply button.
bool CreateRedactionObjects();
/// Destroys the tool; after the buttons, before the viewer's handlers,
/// which take the marks' handler with them.
bool DestroyRedactionObjects();
/// The marking tool while the plug-in runs; null before and after.
CVXRedactTool* RedactionTool();

}  // namespace vidadi
