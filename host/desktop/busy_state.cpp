/*
 * Shows the wait cursor while at least one long operation is under way, by counting nested begins
 * and ends, and tells the time in ticks since the program started.
 */
#include "host/desktop/busy_state.h"

#include <QCursor>
#include <QGuiApplication>

#include <chrono>

#include "verd_notifications.h"

namespace verdant::desktop {

namespace {

int gDepth = 0;

const std::chrono::steady_clock::time_point gStart = std::chrono::steady_clock::now();

}  // namespace

void SetBusy(bool busy) {
  // An end without a begin is ignored, so the depth never goes below 0.
  if (!busy && gDepth == 0) return;
  // Counted even without a GUI application. Begin, begin, end, end gives 1, 2, 1, 0: the cursor is
  // set at the first 1 and restored at 0.
  gDepth += busy ? 1 : -1;
  // Only the outermost begin and end change what shows.
  if (qGuiApp == nullptr || (busy ? gDepth != 1 : gDepth != 0)) return;
  if (busy)
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
  else
    QGuiApplication::restoreOverrideCursor();
}

std::uint32_t TickCount() {
  const auto elapsed = std::chrono::steady_clock::now() - gStart;
  // Multiplied before dividing: at 60 ticks a second, say, 50 ms gives 3, where dividing first
  // would give 0.
  const auto ticks = std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count() *
                     kTicksPerSecond / 1000;
  return static_cast<std::uint32_t>(ticks);
}

int BusyDepth() { return gDepth; }

}  // namespace verdant::desktop
