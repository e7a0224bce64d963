#pragma once
// Statuses the synchronizer tells of a transfer that are not a server's
// answer. Both sides of the wire read them.

#include <cstdint>

namespace vidadi {

/// The server could not be reached at all (refused, no route, no name, timed
/// out before answering): outside the range of HTTP statuses, so no server's
/// answer is mistaken for it.
constexpr std::int32_t kStatusNotReached = 600;

}  // namespace vidadi
