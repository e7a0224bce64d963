#pragma once
// A model menu shown as a context menu over a page view.

#include <cstdint>

#include "verd_types.h"

namespace verdant {

class HostMenu;

/// Shows the menu at a device point of the page view and waits; runs the
/// chosen item when `runChosen`. Answers whether one was chosen.
/// kErrBadParameter for a stale page view, kErrGeneral without a window.
bool PopUpHostMenu(VXPageView pageView, HostMenu& menu, double x, double y, bool runChosen,
                   std::int32_t highlighted);
/// The same at a point of the screen (global pixels), over the active
/// window; the chosen item runs.
bool PopUpHostMenuAt(HostMenu& menu, std::int32_t x, std::int32_t y);

}  // namespace verdant
