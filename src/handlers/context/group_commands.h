#pragma once
// Grouping the selected comments of a page view's document: a group moves
// and selects as one, and its first member stands for it in lists. Each
// command is one undo step. Host errors pass on unless said.

#include "verd_types.h"

namespace vidadi {

class CPDAnnot;
class CVXAnnotAnnotHandler;

/// The first member of the group that the selection is exactly, or null
/// (nothing selected, or not one whole group).
CPDAnnot* GetGroupHead(VXDoc doc);

/// At least two comments of one page selected, not already one group, that
/// the user may edit and whose handlers group them. False on a host error.
bool CanGroupSelection(CVXAnnotAnnotHandler& handler, VXPageView pageView);
/// The selection is one group of two or more that the user may edit.
bool CanUngroupSelection(CVXAnnotAnnotHandler& handler, VXPageView pageView);

/// Makes the selected comments one group headed by `head` (the comment the
/// menu was opened on). Warns once, if the user has not silenced it, when a
/// member has replies, text, a review status or is private: those go out of
/// view behind the head.
void GroupSelection(CVXAnnotAnnotHandler& handler, VXPageView pageView, CPDAnnot& head);
/// Takes the selected comments out of their groups; a head gets back the
/// subject of its own type.
void UngroupSelection(VXPageView pageView);

}  // namespace vidadi
