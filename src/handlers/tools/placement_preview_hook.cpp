/*
 * Forwards preview calls to a hook set elsewhere, doing nothing while none is set.
 */
#include "handlers/tools/placement_preview_hook.h"

namespace vidadi {

namespace {

// Borrowed, not owned: the record must stay alive until another hook or null replaces it.
const PlacementPreviewHook* gHook = nullptr;

}  // namespace

void SetPlacementPreviewHook(const PlacementPreviewHook* hook) { gHook = hook; }

void UpdatePlacementPreview(VXPageView pageView, double x, double y, SXAtom subtype) {
  if (gHook != nullptr && gHook->update != nullptr) gHook->update(pageView, x, y, subtype);
}

void HidePlacementPreview() {
  if (gHook != nullptr && gHook->hide != nullptr) gHook->hide();
}

}  // namespace vidadi
