/*
 * Reads and changes the sticky setting of whichever comment tool is active in the viewer.
 */
#include "handlers/tools/sticky_tool_calls.h"

#include "core/host/host_tables.h"
#include "handlers/tools/vx_annot_tool.h"
#include "handlers/viewer/vx_mgr.h"

namespace vidadi {

namespace {

CVXAnnotTool* ActiveAnnotTool() {
  VerdToolRecord* record = gHost.verdView->GetActiveTool();
  if (record == nullptr) return nullptr;
  // The cast gives null for a tool of another class as well as for one not found, so callers need
  // a single null test.
  return dynamic_cast<CVXAnnotTool*>(CVXMgr::Instance()->FindTool(record));
}

}  // namespace

std::optional<bool> IsActiveToolSticky() {
  if (CVXAnnotTool* tool = ActiveAnnotTool()) return tool->IsSticky();
  return std::nullopt;
}

void SetActiveToolSticky(bool sticky) {
  CVXAnnotTool* tool = ActiveAnnotTool();
  if (tool != nullptr && tool->IsSticky() != sticky) tool->SetSticky(sticky);
}

}  // namespace vidadi
