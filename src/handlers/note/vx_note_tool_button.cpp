/*
 * Sets the button up for its tool, then clears the flyout if a host button exists.
 */
#include "handlers/note/vx_note_tool_button.h"

#include "core/host/host_error.h"
#include "core/host/host_tables.h"

namespace vidadi {

CVXNoteAnnotToolButton::CVXNoteAnnotToolButton(CVXAnnotTool* tool) {
  Setup(tool);
  if (hostButton() != nullptr) gHost.verdView->SetToolButtonFlyout(hostButton(), nullptr);
}

}  // namespace vidadi
