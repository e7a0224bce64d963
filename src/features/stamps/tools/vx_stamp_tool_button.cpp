#include "features/stamps/tools/vx_stamp_tool_button.h"

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/warnings/warning_channel.h"
#include "dialogs/identity_dialog.h"
#include "features/stamps/palette/stamp_pictures.h"
#include "features/stamps/stamp_catalog.h"
#include "features/stamps/stamp_tool_choice.h"
#include "ui/warnings/dynamic_doc_warning.h"

namespace vidadi {

namespace {
// The button while it lives: the first picture is drawn from the event
// loop, once the viewer has started and the stamp files can be read.
CVXStampAnnotToolButton* gLive = nullptr;
}  // namespace

CVXStampAnnotToolButton::CVXStampAnnotToolButton(CVXAnnotTool* tool) {
  Setup(tool);
  if (hostButton() == nullptr) return;
  gHost.verdView->SetToolButtonFlyout(hostButton(), nullptr);
  gLive = this;
  SetStampToolChooser(&ExecuteLive);
  gHost.verdViewUI->PostDeferredCall(
      [](void*) {
        if (gLive != nullptr) gLive->ShowCurrentStamp();
      },
      nullptr);
}

CVXStampAnnotToolButton::~CVXStampAnnotToolButton() {
  if (gLive != this) return;
  gLive = nullptr;
  SetStampToolChooser(nullptr);
}

void CVXStampAnnotToolButton::Execute() {
  if (WarnIfDynamicDoc(nullptr)) return;
  // From the event loop: the dialog must not open inside the button's click.
  gHost.verdViewUI->PostDeferredCall(
      [](void*) {
        Guarded(
            0, [](std::int32_t error) { gHost.verdViewUI->ReportErrorCode(error); },
            [] {
              EnsureUserIdentity();
              return 0;
            });
      },
      nullptr);
  CVXAnnotToolButton::Execute();
}

bool CVXStampAnnotToolButton::ExecuteLive() {
  if (gLive == nullptr) return false;
  gLive->Execute();
  return true;
}

void CVXStampAnnotToolButton::AttachLiveMenu(VerdMenu menu) {
  if (gLive == nullptr || gLive->hostButton() == nullptr) return;
  gHost.verdViewUI->AttachToolButtonMenu(gLive->hostButton(), menu);
}

void CVXStampAnnotToolButton::ShowCurrentStamp() {
  // The button keeps its last picture when the current stamp cannot be drawn.
  Guarded(0, WarnOnError("show the current stamp on its button", ""), [&] {
    if (hostButton() == nullptr) return 0;
    CStamp* current = CStamps::GetLastUsedStamp();
    const VerdIcon picture = current == nullptr ? nullptr : StampPicture(*current);
    if (picture != nullptr) gHost.verdView->SetToolButtonIcon(hostButton(), picture);
    return 0;
  });
}

}  // namespace vidadi
