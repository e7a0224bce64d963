#pragma once
// The viewer's own "Measuring" page of the Preferences window: how the
// dragged ends of dimension lines keep their direction.

#include "verd_prefs_panel.h"

namespace verdant::widgets {

/// The preference section the page writes, and its key.
inline constexpr const char* kMeasuringSection = "Measuring";
inline constexpr const char* kUseOrthoKey = "UseOrtho";

/// The page's record; the window lists it as every plug-in's page.
VerdPrefsPanelRecord* MeasuringPrefsPage();

}  // namespace verdant::widgets
