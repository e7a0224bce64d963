/*
 * Builds a markup tool's button from its face, then clears the flyout if Setup left a host button.
 */
#include "handlers/markup/markup_tool_buttons.h"

#include "core/host/host_tables.h"

namespace vidadi {

CVXMarkupToolButton::CVXMarkupToolButton(CVXAnnotTool* tool, const MarkupButtonFace& face)
    : face_(face), name_(face.name) {
  Setup(tool);
  if (hostButton() != nullptr) gHost.verdView->SetToolButtonFlyout(hostButton(), nullptr);
}

}  // namespace vidadi
