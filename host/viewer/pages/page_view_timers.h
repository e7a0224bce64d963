#pragma once
// VerdViewUserInterface's "page view timers": how long ago a plug-in's tool
// took the last press in a page view. Main thread only.

#include <cstdint>

#include "verd_notifications.h"
#include "verd_types.h"

namespace verdant::page_timers {

/// A plug-in's tool took a press in the page view: its timer starts anew.
void Start(VXPageView pageView);
/// The page view closes: its timer goes.
void Forget(VXPageView pageView);

bool PageViewTimerActive(VXPageView pageView);
std::uint32_t PageViewTimerTicks(VXPageView pageView);
std::int32_t TimerInterval();
void ResetPageViewTimer(VXPageView pageView);
void CallAfterDelay(VerdDeferredProc proc, void* clientData, std::int32_t ticks);

}  // namespace verdant::page_timers
