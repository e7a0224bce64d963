#pragma once
// What a network test does when its real peer cannot start: it is left out and
// says why, except under CI=true, where a missing peer is a failure
// (machine_needs.h, which every test follows for what it needs).

#include "tests/support/needs/machine_needs.h"

namespace verdant::testing {

/// True under CI=true: a missing peer is a failure there.
inline bool PeerMustRun() { return UnderCi(); }

}  // namespace verdant::testing

/// Leaves the test out, or under CI=true fails it, naming why.
#define VIDADI_PEER_MISSING(why) VIDADI_MISSING(why)
