#pragma once
// What a network test does when its real peer cannot start: it skips and
// says why, except under CI=true, where a missing peer is a failure.

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace verdant::testing {

inline bool PeerMustRun() {
  const char* ci = std::getenv("CI");
  return ci != nullptr && std::strcmp(ci, "true") == 0;
}

}  // namespace verdant::testing

/// Skips the test, or under CI=true fails it, naming why.
#define VIDADI_PEER_MISSING(why)                            \
  do {                                                      \
    if (::verdant::testing::PeerMustRun()) FAIL() << (why); \
    GTEST_SKIP() << (why);                                  \
  } while (false)
