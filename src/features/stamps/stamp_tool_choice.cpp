/*
 * Runs the registered chooser, and activates the tool directly when none is set or the chooser
 * answers false.
 */
#include "features/stamps/stamp_tool_choice.h"

#include "core/host/host_tables.h"

namespace vidadi {

namespace {
StampToolChooser gChooser = nullptr;
}  // namespace

void SetStampToolChooser(StampToolChooser chooser) { gChooser = chooser; }

void ChooseStampTool() {
  if (gChooser != nullptr && gChooser()) return;
  gHost.verdView->ActivateToolOfType(gHost.core->InternAtom("Stamp"), false);
}

}  // namespace vidadi
