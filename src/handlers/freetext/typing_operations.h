#pragma once
// What the host may ask of a comment whose text is typed on its page (the
// text box, a line's caption): the operations besides the shared ones that
// reach the running edit.

#include <cstdint>

#include "verd_types.h"

namespace vidadi {

/// Whether the operation is one that only a typed comment takes: undo, redo
/// and the end of the typing. (The shared ones stay the shared handler's.)
bool IsTypingOperation(std::int16_t operation);

/// Runs the typing side of an operation on the annotation, when its text is
/// being typed in the page view's document: a redraw or the end of typing
/// keeps what was typed and ends the edit, undo and redo act on the typed
/// text. Other operations, and an annotation not being typed, do nothing.
void RunTypingOperation(PDAnnot annot, VXPageView pageView, std::int16_t operation);

}  // namespace vidadi
