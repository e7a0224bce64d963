#pragma once
// About the heap a value holds: what a reader that keeps values read from a
// peer counts against the limit it gives that peer.

#include <cstdint>

#include "core/agg/agg.h"

namespace vidadi {

/// The bytes the value's containers, entries and texts take on the heap,
/// with the allocator's overhead, not counting the value itself (its
/// holder counts that). Near what they take, never far below.
std::int64_t AggFootprint(CAgg& value);

}  // namespace vidadi
