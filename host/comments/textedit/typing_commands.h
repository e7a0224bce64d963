#pragma once
// The window's commands that reach a text being typed on a page: the Edit
// menu's Undo and Redo, and keeping what was typed before a save or close.
// The annotation's handler is asked first (kVerdAnnotOpUndoTyping and the
// like); what it leaves the host does itself, so that these commands never
// act on the document under a running edit.

#include "verd_types.h"

namespace verdant::text_edit {

/// Whether a comment's text is being typed in the document.
bool IsTyping(VXDoc doc);
/// Undoes (or redoes) typing in the document's running edit; false when no
/// edit runs, so the document's own step is the one to undo.
bool UndoTyping(VXDoc doc, bool redo);
/// Ends the document's running edit keeping what was typed; nothing
/// without one. Errors are raised.
void EndTypingOfDoc(VXDoc doc);

}  // namespace verdant::text_edit
