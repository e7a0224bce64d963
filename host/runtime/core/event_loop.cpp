/*
 * Holds idle procedures, deferred calls and delayed calls in one shared record and runs them when
 * the driver asks. RunPendingWork moves delayed calls that are due to the end of the deferred
 * queue, empties what waits there, then walks the idle list once. TicksUntilDue tells the driver
 * how long it can wait before the next pass.
 */
#include "host/runtime/core/event_loop.h"

#include <algorithm>
#include <chrono>
#include <deque>
#include <list>
#include <vector>

namespace verdant {

namespace {

struct IdleProc {
  VerdIdleProc proc;
  void* clientData;
  Ticks period;
  Ticks due;
  bool removed = false;
};

struct DelayedCall {
  Ticks due;
  VerdDeferredProc proc;
  void* clientData;
};

struct PendingWork {
  std::list<IdleProc> idle;
  std::deque<std::pair<VerdDeferredProc, void*>> deferred;
  std::vector<DelayedCall> delayed;
  // Counts the passes in progress rather than flagging one, so a pass started from an idle
  // procedure leaves flagged entries for the outermost pass to erase.
  int running = 0;
};

PendingWork& Work() {
  static PendingWork work;
  return work;
}

std::list<IdleProc>::iterator FindIdle(VerdIdleProc proc, void* clientData) {
  auto& idle = Work().idle;
  return std::find_if(idle.begin(), idle.end(), [&](const IdleProc& p) {
    // A flagged entry no longer matches, so a procedure that is unregistered and registered again
    // during a pass gets a new entry.
    return !p.removed && p.proc == proc && p.clientData == clientData;
  });
}

}  // namespace

Ticks NowTicks() {
  using TickDuration = std::chrono::duration<Ticks, std::ratio<1, kTicksPerSecond>>;
  return std::chrono::duration_cast<TickDuration>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

void RegisterIdleProc(VerdIdleProc proc, void* clientData, std::int32_t period) {
  if (proc == nullptr) return;
  // A negative period becomes 0, which makes the procedure due on every pass.
  const Ticks ticks = std::max<Ticks>(period, 0);
  if (const auto it = FindIdle(proc, clientData); it != Work().idle.end()) {
    // The due time stays, so the new period counts from the next run. Registered at tick 100 with
    // period 60 and changed to 10 at tick 110, it still runs at 160 and is then due at 170.
    it->period = ticks;  // registering again changes the period
    return;
  }
  Work().idle.push_back(IdleProc{proc, clientData, ticks, NowTicks() + ticks});
}

void UnregisterIdleProc(VerdIdleProc proc, void* clientData) {
  const auto it = FindIdle(proc, clientData);
  if (it == Work().idle.end()) return;
  if (Work().running > 0)
    it->removed = true;  // the running pass may hold it; erased when it ends
  else
    Work().idle.erase(it);
}

void PostDeferredCall(VerdDeferredProc proc, void* clientData) {
  if (proc != nullptr) Work().deferred.emplace_back(proc, clientData);
}

void CallAfterDelay(VerdDeferredProc proc, void* clientData, std::int32_t ticks) {
  if (proc == nullptr) return;
  if (ticks <= 0) return PostDeferredCall(proc, clientData);
  Work().delayed.push_back(DelayedCall{NowTicks() + ticks, proc, clientData});
}

std::size_t RunDeferredCalls() {
  PendingWork& work = Work();
  std::size_t ran = 0;
  // Calls posted by these calls wait for the next pass.
  for (std::size_t waiting = work.deferred.size(); waiting > 0; --waiting) {
    const auto [proc, data] = work.deferred.front();
    // Taken off the queue before it is called, so a call that throws is not run a second time.
    work.deferred.pop_front();
    proc(data);
    ++ran;
  }
  return ran;
}

std::size_t RunPendingWork(Ticks now) {
  PendingWork& work = Work();
  // Delayed calls that are due join the deferred ones, in the order posted.
  std::erase_if(work.delayed, [&](const DelayedCall& call) {
    if (call.due > now) return false;
    work.deferred.emplace_back(call.proc, call.clientData);
    return true;
  });
  std::size_t ran = 0;
  ++work.running;
  struct Done {
    PendingWork& work;
    // Being a destructor, this also lowers the count and erases flagged entries when a procedure
    // throws out of the pass.
    ~Done() {
      if (--work.running == 0)
        std::erase_if(work.idle, [](const IdleProc& p) { return p.removed; });
    }
  } done{work};
  ran += RunDeferredCalls();
  // Procedures registered during this pass sit after `last` and wait.
  const auto end = work.idle.end();
  auto last = work.idle.empty() ? end : std::prev(end);
  for (auto it = work.idle.begin(); last != end; ++it) {
    const bool final = it == last;
    if (!it->removed && it->due <= now) {
      // The next time counts from `now`, not from the missed due time, so a late pass makes no
      // burst of runs: period 10, due at 100 and reached at 135 gives one run and 145 next.
      it->due = now + it->period;
      it->proc(it->clientData);
      ++ran;
    }
    if (final) break;
  }
  return ran;
}

Ticks TicksUntilDue(Ticks now) {
  if (!Work().deferred.empty()) return 0;
  // Waits are clamped to 0 or more, so a negative value can only mean that nothing was found yet.
  // At tick 100, due times 130 and 90 give 30, then 0.
  Ticks soonest = -1;
  for (const DelayedCall& call : Work().delayed) {
    const Ticks wait = std::max<Ticks>(call.due - now, 0);
    if (soonest < 0 || wait < soonest) soonest = wait;
  }
  for (const IdleProc& p : Work().idle) {
    if (p.removed) continue;
    const Ticks wait = std::max<Ticks>(p.due - now, 0);
    if (soonest < 0 || wait < soonest) soonest = wait;
  }
  return soonest;
}

}  // namespace verdant
