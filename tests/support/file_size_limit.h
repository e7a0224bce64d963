#pragma once
// Files written by processes started in its scope may grow to `bytes` at
// most; a write past it fails as on a full disk (and kills nobody).

#include <signal.h>
#include <sys/resource.h>

namespace verdant::testing {

class StFileSizeLimit {
 public:
  explicit StFileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    const rlimit limit{bytes, saved_.rlim_max};
    ::signal(SIGXFSZ, SIG_IGN);
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~StFileSizeLimit() { ::setrlimit(RLIMIT_FSIZE, &saved_); }
  StFileSizeLimit(const StFileSizeLimit&) = delete;
  StFileSizeLimit& operator=(const StFileSizeLimit&) = delete;

 private:
  rlimit saved_{};
};

}  // namespace verdant::testing
