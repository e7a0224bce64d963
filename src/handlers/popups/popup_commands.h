#pragma once
// The comment commands about pop-up notes and replies, on the selected
// comments of a page view's document. Host errors pass on.

#include "verd_types.h"

namespace vidadi {

class CPDAnnot;

/// The comment the commands act on: the first selected one.
CPDAnnot* NoteCommandTarget(VXPageView pageView);

/// Opens or closes the target's pop-up (an undo step; the changed flag of
/// the document stays as it was). Closing deselects when pop-ups follow
/// the selection.
void OpenOrCloseNote(VXPageView pageView, bool open);
/// One selected comment that has a pop-up, shows no text of its own on the
/// page and is no reply. Asks without making a pop-up.
bool CanOpenOrCloseNote(VXPageView pageView);

/// Puts the pop-ups of the selected comments back beside them.
void ResetNoteWindowLocation(VXPageView pageView);
/// No selected comment shows its text on the page, and each has a pop-up
/// and is no reply; true for an empty selection.
bool CanResetNoteWindowLocation(VXPageView pageView);

/// A new sticky note in the target's thread, at the target's place, with
/// its pop-up open for typing. Answers the reply.
CPDAnnot* ReplyToSelectedAnnot(VXPageView pageView);
/// One comment is selected, its handler takes replies and the document's
/// comments may be changed.
bool CanReplyToSelectedAnnot(VXPageView pageView);

}  // namespace vidadi
