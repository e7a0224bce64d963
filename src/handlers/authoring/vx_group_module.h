#pragma once
// Keeps the viewer's multiple selection of comments group-complete:
// selecting any member of a group selects the whole group, deselecting any
// member deselects it. The host keeps the groups (CoreTool's annotation
// groups); this walks them. Main thread only.

#include <vector>

#include "core/module/module.h"

namespace vidadi {

class CPDAnnot;

class CVXGroupModule final : public CModule {
 public:
  CVXGroupModule() = default;
  ~CVXGroupModule() = default;

  /// Registers the selection notifications; answers true.
  bool Init() override;
  bool Term() override;
};

/// Extends a list of annotations with every member of their groups, each
/// once; annotations in no group add nothing. A host error while walking
/// one group ends that walk alone.
void AddGroupMembers(std::vector<CPDAnnot*>& list);

/// The members of the annotation's group, head first; just the annotation
/// when it is in none.
std::vector<CPDAnnot*> GroupMembersOf(CPDAnnot& annot);

/// Start-up and shutdown steps: the one module of the process.
bool CreateGroupModule();
bool DestroyGroupModule();

}  // namespace vidadi
