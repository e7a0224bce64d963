#include "vx_note_tool_button.h"

#include "host_error.h"
#include "host_tables.h"

namespace vidadi {

CVXNoteAnnotToolButton::CVXNoteAnnotToolButton(CVXAnnotTool* tool) {
  Setup(tool);
  if (hostButton() != nullptr) gHost.verdView->SetToolButtonFlyout(hostButton(), nullptr);
}

}  // namespace vidadi
