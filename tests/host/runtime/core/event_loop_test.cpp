// Idle procedures and deferred calls.
#include "host/runtime/core/event_loop.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace verdant;

std::string gRan;

void Record(void* data) { gRan += *static_cast<const char*>(data); }

TEST(EventLoop, DeferredCallsRunOnceInOrderAndNewOnesWait) {
  static const char a = 'a', b = 'b', later = 'L';
  static const auto postLater = [](void*) {
    gRan += 'p';
    PostDeferredCall(&Record, const_cast<char*>(&later));
  };
  gRan.clear();
  PostDeferredCall(&Record, const_cast<char*>(&a));
  PostDeferredCall(postLater, nullptr);
  PostDeferredCall(&Record, const_cast<char*>(&b));
  const Ticks now = NowTicks();
  EXPECT_EQ(RunPendingWork(now), 3u);
  EXPECT_EQ(gRan, "apb");
  EXPECT_EQ(TicksUntilDue(now), 0);
  EXPECT_EQ(RunPendingWork(now), 1u);
  EXPECT_EQ(gRan, "apbL");
  EXPECT_EQ(RunPendingWork(now), 0u);
}

TEST(EventLoop, DelayedCallsWaitTheirTicksThenRunOnce) {
  static const char d = 'd';
  gRan.clear();
  const Ticks start = NowTicks();
  CallAfterDelay(&Record, const_cast<char*>(&d), 30);
  EXPECT_EQ(RunPendingWork(start), 0u);
  EXPECT_GT(TicksUntilDue(start), 0);
  EXPECT_EQ(RunPendingWork(start + 31), 1u);
  EXPECT_EQ(RunPendingWork(start + 62), 0u);
  EXPECT_EQ(gRan, "d");
  EXPECT_EQ(TicksUntilDue(start + 62), -1);
}

TEST(EventLoop, IdleProceduresRunWhenTheirPeriodHasPassed) {
  static const char tag = 'i';
  gRan.clear();
  const Ticks start = NowTicks();
  RegisterIdleProc(&Record, const_cast<char*>(&tag), kTicksPerSecond);
  EXPECT_EQ(RunPendingWork(start), 0u);
  EXPECT_GT(TicksUntilDue(start), 0);
  EXPECT_EQ(RunPendingWork(start + 2 * kTicksPerSecond), 1u);
  EXPECT_EQ(RunPendingWork(start + 2 * kTicksPerSecond + 1), 0u);  // next due a period later
  EXPECT_EQ(RunPendingWork(start + 3 * kTicksPerSecond), 1u);
  UnregisterIdleProc(&Record, const_cast<char*>(&tag));
  EXPECT_EQ(RunPendingWork(start + 10 * kTicksPerSecond), 0u);
  EXPECT_EQ(gRan, "ii");
  EXPECT_EQ(TicksUntilDue(start), -1);
}

TEST(EventLoop, IdleProcedureMayUnregisterItselfAndOthers) {
  static int other = 0;
  static const auto first = [](void*) {
    gRan += '1';
    UnregisterIdleProc(reinterpret_cast<VerdIdleProc>(+[](void*) {}), nullptr);  // unknown
    UnregisterIdleProc(&Record, &other);
  };
  gRan.clear();
  RegisterIdleProc(first, nullptr, 0);
  RegisterIdleProc(&Record, &other, 0);
  EXPECT_EQ(RunPendingWork(NowTicks() + 1), 1u);
  EXPECT_EQ(gRan, "1");
  UnregisterIdleProc(first, nullptr);
}

}  // namespace
