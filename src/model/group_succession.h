#pragma once
// What becomes of a group of comments whose head is deleted.

namespace vidadi {

class CPDAnnot;

/// Before the head of a group goes: the members that stay form a group of
/// their own under the first of them, or a lone one leaves it, so that none
/// names a deleted head. Each member's change is recorded for undo with
/// `record` (by the names of the comments, so undoing the deletion finds the
/// head made again). Nothing happens for a comment that heads no group.
void PassOnGroup(CPDAnnot& head, bool record);

}  // namespace vidadi
