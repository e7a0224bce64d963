#pragma once
// The largest feed a reviewer's program takes. The synchronizer fetches none
// larger, and the plug-in reads none larger: what it keeps of a feed takes
// several times its size, in every reviewer's viewer each time the review
// opens.

#include <cstdint>

namespace vidadi {

inline constexpr std::int64_t kMostFeedBytes = std::int64_t{16} << 20;

/// What the plug-in keeps of a feed it reads, item by item: at most this many
/// items, taking at most kFeedItemsCostFactor times the feed's bytes read so
/// far plus kFeedItemsAllowance. A review's item keeps its comment's element
/// as text, so a review's feed keeps 2.3 to 2.5 times its size; a great many
/// tiny items or attributes would keep far more.
inline constexpr std::int64_t kMostFeedItems = 50000;
inline constexpr std::int64_t kFeedItemsCostFactor = 3;
/// A subscription list's outlines are dictionaries of a few short texts, which
/// take about 9 times what an outline takes in the list.
inline constexpr std::int64_t kOutlinesCostFactor = 12;
inline constexpr std::int64_t kFeedItemsAllowance = std::int64_t{8} << 20;

}  // namespace vidadi
