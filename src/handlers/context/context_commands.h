#pragma once
// The commands of a comment's context menu that act on the selected
// comments of a page view's document: deleting them or their thread's
// first comment, their review status and check mark, and making the look
// of one the default of its tool. Host errors pass on unless said.

#include "verd_types.h"

namespace vidadi {

class CPDAnnot;
class StateModel;

/// The comment the menu's commands act on: the first selected one.
CPDAnnot* MenuCommandTarget(VXDoc doc);

/// Deletes the selected comments as one undo step; the selection is
/// cleared first so that nothing shows them.
void DeleteSelectedVidadi(VXPageView pageView);
/// The review lets the user delete every selected comment (false for none
/// selected, and on a host error).
bool CanDeleteSelectedVidadi(VXPageView pageView);
/// Makes the first comment of the target's thread the selection and
/// deletes it.
void DeleteThreadRoot(VXPageView pageView);
/// One comment selected whose thread's first comment may be deleted.
bool CanDeleteThreadRoot(VXPageView pageView);

/// Sets the state of the model for the current user on every selected
/// comment. The check mark first shows its tip (until its box is ticked).
void SetStateOfSelection(VXPageView pageView, SXAtom model, SXAtom state);
/// One comment selected, on which the current user set that state.
bool IsStateSetOnSelection(VXPageView pageView, SXAtom model, SXAtom state);
/// Whether the current user marked the comment with the check mark.
bool IsMarkedByCurrentUser(CPDAnnot& annot);
void MarkSelection(VXPageView pageView);
void UnmarkSelection(VXPageView pageView);

/// Stores the look of the first selected comment as the defaults of its
/// type (and intent): what the next comment of that tool starts with.
void MakePropertiesDefault(VXPageView pageView);
/// The item is shown for a selection of comments of a type we handle.
bool IsMakeDefaultsItemVisible(VXDoc doc);

}  // namespace vidadi
