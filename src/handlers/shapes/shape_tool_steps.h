#pragma once
// The start-up and unload steps of the line, arrow, rectangle and oval
// tools. The handlers and buttons are kept by the handler and button
// shelves, which destroy the buttons first at unload; the arrow tool,
// which is no handler, is kept here.

namespace vidadi {

/// Each makes its tool with its button right after it. Answers success.
bool InitLineArrowTool();
bool InitLineTool();
bool InitSquareTool();
bool InitCircleTool();
/// Destroys the arrow tool; its button must be gone. Answers true.
bool DestroyLineArrowTool();

}  // namespace vidadi
