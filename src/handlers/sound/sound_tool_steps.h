#pragma once
// The start-up step of the sound comment. Its handler and button are kept
// by the handler and button shelves, which destroy the button first at unload.

namespace vidadi {

/// Makes the sound's handler and tool, then its button. Answers true.
bool InitSoundTool();

}  // namespace vidadi
