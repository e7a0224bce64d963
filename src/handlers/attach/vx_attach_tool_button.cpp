/*
 * Builds the attachment's button through the shared setup, then clears its flyout if a host button
 * exists.
 */
#include "handlers/attach/vx_attach_tool_button.h"

#include "core/host/host_tables.h"

namespace vidadi {

CVXAttachAnnotToolButton::CVXAttachAnnotToolButton(CVXAnnotTool* tool) {
  Setup(tool);
  if (hostButton() != nullptr) gHost.verdView->SetToolButtonFlyout(hostButton(), nullptr);
}

}  // namespace vidadi
