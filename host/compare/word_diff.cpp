#include "host/compare/word_diff.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

namespace verdant::compare {

namespace {

using Tokens = std::vector<std::uint32_t>;

/// Stretches above this many cells (first length times second) are left
/// unmatched rather than compared cell by cell.
constexpr std::size_t kMaxTableCells = 4'000'000;

/// The lengths of the runs of words tried as anchors, shortest first.
constexpr std::size_t kRunLengths[] = {3, 6, 12, 24, 48};

struct Stretch {
  std::size_t a0, a1, b0, b1;  // [a0, a1) of first, [b0, b1) of second
};

class Matcher {
 public:
  Matcher(const Tokens& a, const Tokens& b) : a_(a), b_(b), match_(a.size(), -1) {}

  std::vector<std::int32_t> Run() {
    std::vector<Stretch> pending{{0, a_.size(), 0, b_.size()}};
    while (!pending.empty()) {
      Stretch s = pending.back();
      pending.pop_back();
      TrimEnds(s);
      if (s.a0 >= s.a1 || s.b0 >= s.b1) continue;
      // Words that occur once in both halves anchor the stretch; where
      // every word repeats and the stretch is too long to compare word by
      // word, runs of several words that occur once do.
      std::size_t run = 1;
      std::vector<std::pair<std::size_t, std::size_t>> anchors = UniqueAnchors(s, run);
      const bool small = (s.a1 - s.a0) * (s.b1 - s.b0) <= kMaxTableCells;
      for (const std::size_t length : kRunLengths) {
        if (!anchors.empty() || small) break;
        if (length > s.a1 - s.a0 || length > s.b1 - s.b0) break;
        anchors = UniqueAnchors(s, length);
        run = length;
      }
      if (anchors.empty()) {
        MatchByTable(s);
        continue;
      }
      std::size_t a = s.a0;
      std::size_t b = s.b0;
      for (const auto& [ai, bi] : anchors) {
        if (ai < a || bi < b) continue;  // overlaps the run before
        for (std::size_t k = 0; k < run; ++k) match_[ai + k] = static_cast<std::int32_t>(bi + k);
        pending.push_back({a, ai, b, bi});
        a = ai + run;
        b = bi + run;
      }
      pending.push_back({a, s.a1, b, s.b1});
    }
    return std::move(match_);
  }

 private:
  void TrimEnds(Stretch& s) {
    while (s.a0 < s.a1 && s.b0 < s.b1 && a_[s.a0] == b_[s.b0])
      match_[s.a0++] = static_cast<std::int32_t>(s.b0++);
    while (s.a0 < s.a1 && s.b0 < s.b1 && a_[s.a1 - 1] == b_[s.b1 - 1])
      match_[--s.a1] = static_cast<std::int32_t>(--s.b1);
  }

  /// A hash of the `length` tokens from `at`.
  static std::uint64_t RunHash(const Tokens& tokens, std::size_t at, std::size_t length) {
    std::uint64_t hash = 1469598103934665603ull;
    for (std::size_t k = 0; k < length; ++k) hash = (hash ^ tokens[at + k]) * 1099511628211ull;
    return hash;
  }

  bool SameRun(std::size_t i, std::size_t j, std::size_t length) const {
    return std::equal(a_.begin() + static_cast<std::ptrdiff_t>(i),
                      a_.begin() + static_cast<std::ptrdiff_t>(i + length),
                      b_.begin() + static_cast<std::ptrdiff_t>(j));
  }

  /// Starts of runs of `length` tokens that occur exactly once in both
  /// halves of the stretch, reduced to their longest sequence increasing
  /// in both.
  std::vector<std::pair<std::size_t, std::size_t>> UniqueAnchors(const Stretch& s,
                                                                 std::size_t length) const {
    struct Count {
      std::int32_t inA = 0, inB = 0;
      std::size_t atA = 0, atB = 0;
    };
    std::unordered_map<std::uint64_t, Count> counts;
    counts.reserve((s.a1 - s.a0) + (s.b1 - s.b0));
    for (std::size_t i = s.a0; i + length <= s.a1; ++i) {
      Count& c = counts[RunHash(a_, i, length)];
      ++c.inA;
      c.atA = i;
    }
    for (std::size_t j = s.b0; j + length <= s.b1; ++j) {
      const auto found = counts.find(RunHash(b_, j, length));
      if (found == counts.end()) continue;
      ++found->second.inB;
      found->second.atB = j;
    }
    std::vector<std::pair<std::size_t, std::size_t>> pairs;
    for (std::size_t i = s.a0; i + length <= s.a1; ++i) {
      const Count& c = counts[RunHash(a_, i, length)];
      if (c.inA == 1 && c.inB == 1 && SameRun(i, c.atB, length)) pairs.emplace_back(i, c.atB);
    }
    return LongestIncreasing(pairs);
  }

  /// Pairs come in first-stream order; keeps the longest run whose second
  /// indexes increase (patience sorting).
  static std::vector<std::pair<std::size_t, std::size_t>> LongestIncreasing(
      const std::vector<std::pair<std::size_t, std::size_t>>& pairs) {
    std::vector<std::size_t> tops;  // index into pairs of each pile's top
    std::vector<std::int64_t> previous(pairs.size(), -1);
    for (std::size_t k = 0; k < pairs.size(); ++k) {
      const auto pile = std::lower_bound(
          tops.begin(), tops.end(), pairs[k].second,
          [&](std::size_t top, std::size_t value) { return pairs[top].second < value; });
      if (pile != tops.begin()) previous[k] = static_cast<std::int64_t>(*(pile - 1));
      if (pile == tops.end())
        tops.push_back(k);
      else
        *pile = k;
    }
    std::vector<std::pair<std::size_t, std::size_t>> run;
    for (std::int64_t k = tops.empty() ? -1 : static_cast<std::int64_t>(tops.back()); k >= 0;
         k = previous[static_cast<std::size_t>(k)])
      run.push_back(pairs[static_cast<std::size_t>(k)]);
    std::reverse(run.begin(), run.end());
    return run;
  }

  void MatchByTable(const Stretch& s) {
    const std::size_t n = s.a1 - s.a0;
    const std::size_t m = s.b1 - s.b0;
    if (n * m > kMaxTableCells) return;
    // lengths[i][j]: common subsequence of a[i..] and b[j..].
    std::vector<std::uint32_t> lengths((n + 1) * (m + 1), 0);
    const auto at = [&](std::size_t i, std::size_t j) -> std::uint32_t& {
      return lengths[i * (m + 1) + j];
    };
    for (std::size_t i = n; i-- > 0;)
      for (std::size_t j = m; j-- > 0;)
        at(i, j) = a_[s.a0 + i] == b_[s.b0 + j] ? at(i + 1, j + 1) + 1
                                                : std::max(at(i + 1, j), at(i, j + 1));
    for (std::size_t i = 0, j = 0; i < n && j < m;) {
      if (a_[s.a0 + i] == b_[s.b0 + j]) {
        match_[s.a0 + i] = static_cast<std::int32_t>(s.b0 + j);
        ++i;
        ++j;
      } else if (at(i + 1, j) >= at(i, j + 1)) {
        ++i;
      } else {
        ++j;
      }
    }
  }

  const Tokens& a_;
  const Tokens& b_;
  std::vector<std::int32_t> match_;
};

}  // namespace

std::vector<std::int32_t> MatchTokens(const Tokens& first, const Tokens& second) {
  return Matcher(first, second).Run();
}

}  // namespace verdant::compare
