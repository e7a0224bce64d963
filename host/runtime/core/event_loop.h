#pragma once
// The host's pending work: idle procedures and deferred calls.
//
// Whatever drives the host (a batch run, or the window's event pump) calls
// RunPendingWork with the current tick count. Deferred calls posted before
// the call run first, in order; then each idle procedure whose period has
// passed. Work added while running waits for the next call.

#include <cstdint>

#include "verd_notifications.h"

namespace verdant {

/// Ticks of 1/60 s on a steady clock.
using Ticks = std::int64_t;
Ticks NowTicks();

void RegisterIdleProc(VerdIdleProc proc, void* clientData, std::int32_t period);
/// Removes an idle procedure; an unknown one is ignored, also while running.
void UnregisterIdleProc(VerdIdleProc proc, void* clientData);
void PostDeferredCall(VerdDeferredProc proc, void* clientData);
/// A deferred call that waits `ticks` (0 or less: none) before it is due.
void CallAfterDelay(VerdDeferredProc proc, void* clientData, std::int32_t ticks);

/// Runs the deferred calls posted so far (not the idle procedures); answers
/// how many ran. For the end of the program, when no event loop will.
std::size_t RunDeferredCalls();
/// Runs the work that is due; answers how many procedures ran.
std::size_t RunPendingWork(Ticks now);
/// The ticks until the next idle procedure is due (0 with deferred calls
/// waiting, -1 when nothing waits).
Ticks TicksUntilDue(Ticks now);

}  // namespace verdant
