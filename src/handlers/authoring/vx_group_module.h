#pragma once
// Keeps the viewer's multiple selection of comments group-complete:
// selecting any member of a group selects the whole group, deselecting any
// member deselects it. The host keeps the groups (CoreTool's annotation
// groups); selection/group_members walks them. Main thread only.

#include "core/module/module.h"
#include "selection/group_members.h"

namespace vidadi {

class CVXGroupModule final : public CModule {
 public:
  CVXGroupModule() = default;
  ~CVXGroupModule() = default;

  /// Registers the selection notifications; answers true.
  bool Init() override;
  bool Term() override;
};

/// Start-up and shutdown steps: the one module of the process.
bool CreateGroupModule();
bool DestroyGroupModule();

}  // namespace vidadi
