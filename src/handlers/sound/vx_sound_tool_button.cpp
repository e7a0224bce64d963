/*
 * Sets up the sound button with no flyout; it is enabled only if sound is usable and the base test
 * passes.
 */
#include "handlers/sound/vx_sound_tool_button.h"

#include "core/host/host_tables.h"
#include "handlers/sound/vx_sound.h"

namespace vidadi {

CVXSoundAnnotToolButton::CVXSoundAnnotToolButton(CVXAnnotTool* tool) {
  Setup(tool);
  if (hostButton() != nullptr) gHost.verdView->SetToolButtonFlyout(hostButton(), nullptr);
}

bool CVXSoundAnnotToolButton::IsEnabled() {
  return CanUseSound() && CVXAnnotToolButton::IsEnabled();
}

}  // namespace vidadi
