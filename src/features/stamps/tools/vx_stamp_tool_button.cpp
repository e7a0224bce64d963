#include "vx_stamp_tool_button.h"

#include "host_error.h"
#include "host_tables.h"
#include "stamp_catalog.h"
#include "stamp_pictures.h"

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
  gHost.verdViewUI->PostDeferredCall(
      [](void*) {
        if (gLive != nullptr) gLive->ShowCurrentStamp();
      },
      nullptr);
}

CVXStampAnnotToolButton::~CVXStampAnnotToolButton() {
  if (gLive == this) gLive = nullptr;
}

void CVXStampAnnotToolButton::ShowCurrentStamp() {
  Guarded(0, [&] {
    if (hostButton() == nullptr) return 0;
    CStamp* current = CStamps::GetLastUsedStamp();
    const VerdIcon picture = current == nullptr ? nullptr : StampPicture(*current);
    if (picture != nullptr) gHost.verdView->SetToolButtonIcon(hostButton(), picture);
    return 0;
  });
}

}  // namespace vidadi
