#pragma once
// Where the point-anchored comment tools (note, attachment, sound) show
// where a comment dropped at the pointer would be anchored. The preview
// itself belongs to the migration services, which set the hook at start-up.

#include "verd_types.h"

namespace vidadi {

struct PlacementPreviewHook {
  /// The pointer is at a device point of the page view, the tool making
  /// comments of this subtype.
  void (*update)(VXPageView pageView, double x, double y, SXAtom subtype);
  /// The tool was put down: whatever is shown goes.
  void (*hide)();
};

/// Null takes the hook away. The record stays the caller's.
void SetPlacementPreviewHook(const PlacementPreviewHook* hook);
void UpdatePlacementPreview(VXPageView pageView, double x, double y, SXAtom subtype);
void HidePlacementPreview();

}  // namespace vidadi
