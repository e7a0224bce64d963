/*
 * Keeps a start time for each page view whose timer runs and answers how many ticks ago that was.
 * Start writes the entry, Forget and ResetPageViewTimer erase it, and a view without an entry has
 * no active timer. The queries and the reset check the handle first, while Start and Forget take
 * it as it is.
 */
#include "host/viewer/pages/page_view_timers.h"

#include <QGuiApplication>
#include <QStyleHints>

#include <algorithm>
#include <map>

#include "host/records/page_view_port.h"
#include "host/runtime/core/event_loop.h"
#include "host/runtime/core/host_errors.h"

namespace verdant::page_timers {

namespace {

constexpr std::int32_t kUsualDoubleClickMs = 400;  // without a desktop to ask
constexpr std::int32_t kMsPerSecond = 1000;

std::map<VXPageView, Ticks>& Started() {
  static std::map<VXPageView, Ticks> started;
  return started;
}

// Called only for its error: the view it finds is not used.
void Check(VXPageView pageView, const char* what) { PageViewPort::FromHandle(pageView, what); }

}  // namespace

void Start(VXPageView pageView) { Started()[pageView] = NowTicks(); }

void Forget(VXPageView pageView) { Started().erase(pageView); }

bool PageViewTimerActive(VXPageView pageView) {
  return GuardHostOp("VerdViewUserInterface.PageViewTimerActive", [&] {
    Check(pageView, "VerdViewUserInterface.PageViewTimerActive");
    return Started().contains(pageView);
  });
}

std::uint32_t PageViewTimerTicks(VXPageView pageView) {
  return GuardHostOp("VerdViewUserInterface.PageViewTimerTicks", [&]() -> std::uint32_t {
    Check(pageView, "VerdViewUserInterface.PageViewTimerTicks");
    const auto found = Started().find(pageView);
    // No timer reads 0, just like one started this very tick; PageViewTimerActive tells the two
    // apart.
    if (found == Started().end()) return 0;
    // Floored at 0 before the cast, because a negative difference would become a huge unsigned
    // count.
    return static_cast<std::uint32_t>(std::max<Ticks>(NowTicks() - found->second, 0));
  });
}

std::int32_t TimerInterval() {
  const std::int32_t ms = QGuiApplication::instance() != nullptr
                              ? QGuiApplication::styleHints()->mouseDoubleClickInterval()
                              : kUsualDoubleClickMs;
  // Multiplies first, since whole-number division would turn 400 / 1000 into 0. The result is at
  // least one tick.
  return std::max(1, ms * kTicksPerSecond / kMsPerSecond);
}

void ResetPageViewTimer(VXPageView pageView) {
  GuardHostOp("VerdViewUserInterface.ResetPageViewTimer", [&] {
    Check(pageView, "VerdViewUserInterface.ResetPageViewTimer");
    Forget(pageView);
  });
}

void CallAfterDelay(VerdDeferredProc proc, void* clientData, std::int32_t ticks) {
  // The qualified name is needed: a plain CallAfterDelay would find this function itself.
  verdant::CallAfterDelay(proc, clientData, ticks);
}

}  // namespace verdant::page_timers
