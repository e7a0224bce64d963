#pragma once
// The processor time the calling thread has used, as a std::chrono clock.
// The script engine's time limit counts this time, not the time on the
// wall: on a loaded machine a script stopped after 2 s of its own may have
// waited many more for a processor, and a bound on the wall clock would
// measure the machine rather than the limit.

#include <time.h>

#include <chrono>

namespace verdant::testing {

struct ThreadCpuClock {
  using duration = std::chrono::nanoseconds;
  using rep = duration::rep;
  using period = duration::period;
  using time_point = std::chrono::time_point<ThreadCpuClock>;
  static constexpr bool is_steady = true;

  /// The calling thread's processor time so far; any thread, any time.
  static time_point now() noexcept {
    timespec spent{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &spent);
    return time_point(std::chrono::seconds(spent.tv_sec) + std::chrono::nanoseconds(spent.tv_nsec));
  }
};

}  // namespace verdant::testing
