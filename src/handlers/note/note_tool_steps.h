#pragma once
// The start-up step of the sticky note. Its handler and button are kept by
// the handler and button shelves, which destroy the button first at unload.

namespace vidadi {

/// Makes the note's handler and tool, then its button. Answers true.
bool InitNoteTool();

}  // namespace vidadi
