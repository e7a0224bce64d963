#include "vx_stamp_tool_button.h"

#include "host_tables.h"

namespace vidadi {

CVXStampAnnotToolButton::CVXStampAnnotToolButton(CVXAnnotTool* tool) {
  Setup(tool);
  if (hostButton() != nullptr) gHost.verdView->SetToolButtonFlyout(hostButton(), nullptr);
}

}  // namespace vidadi
