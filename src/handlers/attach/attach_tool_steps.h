#pragma once
// The start-up step of the file attachment. Its handler and button are kept
// by the handler and button shelves, which destroy the button first at unload.

namespace vidadi {

/// Makes the attachment's handler and tool, then its button. Answers true.
bool InitAttachTool();

}  // namespace vidadi
