#pragma once
// Replies of one page put in an order in which every reply comes after the
// reply it answers, so that each parent has its counterpart before its
// replies are made.

#include <vector>

namespace vidadi {

class CPDAnnot;

/// Keeps the order in which replies were met except that a reply whose
/// parent is in the list moves after that parent (and so on up a chain).
/// `parentOf` answers a reply's parent or null. A cycle is broken where it
/// is met.
template <typename ParentOf>
std::vector<CPDAnnot*> OrderParentsFirst(const std::vector<CPDAnnot*>& met, ParentOf parentOf);

}  // namespace vidadi

#include <algorithm>
#include <set>

namespace vidadi {

template <typename ParentOf>
std::vector<CPDAnnot*> OrderParentsFirst(const std::vector<CPDAnnot*>& met, ParentOf parentOf) {
  const std::set<CPDAnnot*> listed(met.begin(), met.end());
  std::set<CPDAnnot*> placed;
  std::vector<CPDAnnot*> ordered;
  ordered.reserve(met.size());
  for (CPDAnnot* reply : met) {
    // The chain from this reply up to the first ancestor that is placed or
    // not in the list, then made oldest first.
    std::vector<CPDAnnot*> chain;
    std::set<CPDAnnot*> seen;
    for (CPDAnnot* at = reply;
         at != nullptr && listed.count(at) != 0 && placed.count(at) == 0 && seen.insert(at).second;
         at = parentOf(at))
      chain.push_back(at);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
      placed.insert(*it);
      ordered.push_back(*it);
    }
  }
  return ordered;
}

}  // namespace vidadi
