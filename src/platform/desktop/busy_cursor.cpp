/*
 * Switches the host to a busy or wait cursor, puts the earlier cursor back, and scales tick counts
 * into two 32-bit halves.
 */
#include "platform/desktop/busy_cursor.h"

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/warnings/warning_channel.h"
#include "verd_cursors.h"

namespace vidadi {

void BusyCursorState::Begin(BusyCursorState& state) {
  state = BusyCursorState{};
  state.saved = gHost.verdView->GetCurrentCursor();
  gHost.verdView->SetBusy(true);
  // Set last, so that End does nothing if a call above raised an error.
  state.active = true;
}

void BusyCursorState::End(BusyCursorState& state) {
  // Makes a second End, or one without a Begin, harmless.
  if (!state.active) return;
  state.active = false;
  // Runs on the way out of errors too: nothing may raise from here.
  Guarded(0, WarnOnError("put back the cursor", ""), [&] {
    gHost.verdView->SetBusy(false);
    const VerdCursor cursor =
        state.saved != nullptr ? state.saved : gHost.verdView->GetCursor(kVerdCursorPointer);
    if (cursor != nullptr) gHost.verdView->SetCursor(cursor);
    return 0;
  });
}

void ShowWaitCursor(VerdCursor& saved) {
  saved = gHost.verdView->GetCurrentCursor();
  gHost.verdView->SetCursor(gHost.verdView->GetCursor(kVerdCursorWait));
}

void ScaleTickCount(std::uint32_t ticks, std::uint32_t& high, std::uint32_t& low) {
  // Widened before multiplying, so no bits are lost: 0x10000000 ticks give high 1 and low 0.
  const std::uint64_t scaled = std::uint64_t{ticks} * 16;
  high = static_cast<std::uint32_t>(scaled >> 32);
  low = static_cast<std::uint32_t>(scaled);
}

void GetScaledTickCount(std::uint32_t& high, std::uint32_t& low) {
  ScaleTickCount(gHost.verdView->TickCount(), high, low);
}

}  // namespace vidadi
