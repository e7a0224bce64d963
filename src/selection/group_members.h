#pragma once
// The groups of comments as the selection sees them: a selection always holds whole groups. The
// host keeps the groups (CoreTool's annotation groups); these walk them. Main thread only.

#include <vector>

namespace vidadi {

class CPDAnnot;

/// Extends a list of annotations with every member of their groups, each
/// once; annotations in no group add nothing. A host error while walking
/// one group ends that walk alone.
void AddGroupMembers(std::vector<CPDAnnot*>& list);

/// The members of the annotation's group, head first; just the annotation
/// when it is in none.
std::vector<CPDAnnot*> GroupMembersOf(CPDAnnot& annot);

}  // namespace vidadi
