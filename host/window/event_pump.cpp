#include "host/window/event_pump.h"

#include <algorithm>

#include "host/guard/event_guard.h"
#include "host/net/http_request_file.h"
#include "host/runtime/core/event_loop.h"
#include "host/script/script_events.h"

namespace verdant {

namespace {
constexpr int kMillisecondsPerTick = 1000 / kTicksPerSecond;
// Work may be added at any time without a word to us: look this often.
constexpr int kLongestWaitMs = 100;
}  // namespace

EventPump::EventPump() {
  timer_.setSingleShot(true);
  QObject::connect(&timer_, &QTimer::timeout, [this] { Pump(); });
  timer_.start(0);
}

void EventPump::Pump() {
  // Idle work waits while a script waits for a server (the window only
  // repaints then).
  if (BlockingRequestWaiting()) {
    timer_.start(kLongestWaitMs);
    return;
  }
  RunGuarded(nullptr, "Background work failed", [] {
    const StIdleWorkBarrier barrier;  // a modal loop's script lends its work nothing
    RunPendingWork(NowTicks());
  });
  const Ticks wait = TicksUntilDue(NowTicks());
  const int ms =
      wait < 0 ? kLongestWaitMs
               : static_cast<int>(std::min<Ticks>(wait * kMillisecondsPerTick, kLongestWaitMs));
  timer_.start(ms);
}

}  // namespace verdant
