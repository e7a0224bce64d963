/*
 * Links the stamps palette and its toolbar button both ways: a click toggles the palette, and the
 * palette's shown-changed procedure refreshes the button. That procedure is a plain function
 * without data, so it finds the button through gLive.
 */
#include "features/stamps/tools/stamp_palette_tool_button.h"

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/warnings/warning_channel.h"
#include "features/stamps/palette/stamps_palette.h"
#include "handlers/tools/commenting_toolbars.h"

namespace vidadi {

namespace {

constexpr const char* kToolbar = "BasicCommenting";
constexpr const char* kStampButton = "Vidadi:Tool:Stamp";

CVXStampPaletteToolButton* gLive = nullptr;

/// The palette went or came: the button shows it.
void ShowPaletteState() {
  if (gLive == nullptr || gLive->hostButton() == nullptr) return;
  WarnOfHostError("show the stamps palette's state on its button", "",
                  [] { gHost.verdViewUI->RefreshToolButton(gLive->hostButton()); });
}

}  // namespace

CVXStampPaletteToolButton::CVXStampPaletteToolButton() {
  Place(kStampButton, kVerdToolbarAfter, GetOrCreateToolbar(kToolbar));
  gLive = this;
  CVXStampsPalette::SetShownChangedProc(&ShowPaletteState);
}

CVXStampPaletteToolButton::~CVXStampPaletteToolButton() {
  // A later button takes over gLive and the procedure; an earlier one that goes after that must
  // leave both alone.
  if (gLive != this) return;
  gLive = nullptr;
  CVXStampsPalette::SetShownChangedProc(nullptr);
}

void CVXStampPaletteToolButton::Execute() { CVXStampsPalette::Toggle(); }

bool CVXStampPaletteToolButton::IsMarked() { return CVXStampsPalette::IsShown(); }

}  // namespace vidadi
