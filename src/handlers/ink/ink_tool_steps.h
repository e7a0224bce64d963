#pragma once
// The start-up and unload steps of the pencil and the eraser. The pencil is
// a handler and is kept by the handler shelf; the eraser, a tool only, is
// kept here until its unload step, which runs after the buttons are gone.

namespace vidadi {

/// The pencil, the eraser, the pencil's button, the eraser's. Answers true.
bool InitInkTools();
/// Destroys the eraser. Answers true.
bool DestroyEraseInkTool();

}  // namespace vidadi
