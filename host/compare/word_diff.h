#pragma once
// A diff of two token streams that keeps their common words in order:
// words that occur once in each stretch anchor it (the longest increasing
// sequence of such pairs); where every word repeats, runs of several words
// that occur once do. Stretches between anchors are compared again, and a
// stretch with no anchor left is matched by a longest common subsequence
// when it is small enough. The cost stays near linear in the words.

#include <cstdint>
#include <vector>

namespace verdant::compare {

/// For each token of `first`, the index of its match in `second`, or -1.
/// Matches increase strictly in both streams.
std::vector<std::int32_t> MatchTokens(const std::vector<std::uint32_t>& first,
                                      const std::vector<std::uint32_t>& second);

}  // namespace verdant::compare
